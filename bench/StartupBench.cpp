// Start-up of the background recorder with a store of N clips:
//   startup_bench N   (under an X server; bench/startup-bench.sh runs it)
// Prints the time from the process's start to the end of the launch
// sequence (store open, pruned, monitor started), the time to the first
// poll, and the resident memory after the launch.
#include "StoreBenchData.h"

#include "LaunchedApp.h"
#include "ClipboardMonitor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process.
double sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    stat.open(QIODevice::ReadOnly);
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    const double startTicks = fields.value(19).toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

} // namespace

int main(int argc, char* argv[])
{
    const int clips = argc > 1 ? std::atoi(argv[1]) : 0;
    QTemporaryDir data;
    {
        QCoreApplication setup(argc, argv);
        prepareBenchLaunch(clips, data.path());
    }

    QApplication app(argc, argv);
    LaunchedApp launch;
    if (!launch.launched())
        return 1;
    const double launched = sinceProcessStart();
    const double firstPoll = launched + ClipboardMonitor::pollIntervalMs;
    std::printf("clips=%d launch_ms=%.0f first_poll_ms=%.0f rss_MB=%.1f\n", clips, launched, firstPoll,
                double(residentBytes()) / 1e6);
    return 0;
}
