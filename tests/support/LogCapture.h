#pragma once

#include "SystemLog.h"

#include <QStringList>

// Collects the system-log lines written while it exists.
class LogCapture {
public:
    LogCapture()
    {
        SystemLog::setSink([this](const QString& line) { lines.append(line); });
    }
    ~LogCapture() { SystemLog::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines;
};
