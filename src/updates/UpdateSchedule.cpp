#include "UpdateSchedule.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 hourMs = 3'600'000;
// Ten years; keeps absurd stored intervals from overflowing.
constexpr double longestInterval = 3650.0 * 86'400;
} // namespace

UpdateSchedule::UpdateSchedule(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (QDateTime::currentDateTimeUtc() >= m_due)
            emit due();
        else
            arm();
    });
}

void UpdateSchedule::plan(bool on, const QDateTime& lastCheck, double intervalSeconds)
{
    stop();
    if (!on)
        return;
    m_due = dueAt(lastCheck, intervalSeconds, QDateTime::currentDateTimeUtc());
    arm();
}

void UpdateSchedule::stop()
{
    m_timer.stop();
}

QDateTime UpdateSchedule::dueAt(const QDateTime& lastCheck, double intervalSeconds, const QDateTime& now)
{
    if (!lastCheck.isValid())
        return now;
    const double seconds = std::isfinite(intervalSeconds) ? std::min(intervalSeconds, longestInterval) : 0;
    const qint64 intervalMs = std::max(hourMs, qint64(seconds * 1000));
    return std::min(lastCheck, now).addMSecs(intervalMs);
}

int UpdateSchedule::wait(const QDateTime& due, const QDateTime& now)
{
    return int(std::clamp(now.msecsTo(due), qint64(0), hourMs));
}

void UpdateSchedule::arm()
{
    m_timer.start(wait(m_due, QDateTime::currentDateTimeUtc()));
}
