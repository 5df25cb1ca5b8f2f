#include "SystemLog.h"

#include <cstdio>
#include <syslog.h>

namespace SystemLog {
namespace {
std::function<void(const QString&)>& sink()
{
    static std::function<void(const QString&)> current;
    return current;
}
} // namespace

void write(const QString& line)
{
    if (sink()) {
        sink()(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    syslog(LOG_USER | LOG_NOTICE, "%s", bytes.constData());
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

void setSink(std::function<void(const QString&)> newSink)
{
    sink() = std::move(newSink);
}

} // namespace SystemLog
