#pragma once

#include <QString>

#include <functional>

// One line per event to the system log (syslog, which journald collects) and
// to standard error. Lines begin with "Paxlet: " by convention of the callers;
// they never carry clip contents.
namespace SystemLog {

void write(const QString& line);

// Replaces where lines go; tests use it to read the lines back. An empty
// function restores the system log.
void setSink(std::function<void(const QString&)> sink);

} // namespace SystemLog
