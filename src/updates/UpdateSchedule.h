#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

// Plans scheduled update checks: one interval after the last check, at once
// when none has run yet or one is overdue.
class UpdateSchedule : public QObject {
    Q_OBJECT
public:
    explicit UpdateSchedule(QObject* parent = nullptr);

    // Plans the next check, or plans none when off.
    void plan(bool on, const QDateTime& lastCheck, double intervalSeconds);
    void stop();

    // When the next check is due. Intervals below an hour count as an hour;
    // a last check in the future (the clock was set back) counts as now.
    static QDateTime dueAt(const QDateTime& lastCheck, double intervalSeconds, const QDateTime& now);
    // How long to wait before looking again, in milliseconds: never more than
    // an hour, so that months fit a timer and waking from sleep is noticed.
    static int wait(const QDateTime& due, const QDateTime& now);

signals:
    void due();

private:
    void arm();

    QTimer m_timer;
    QDateTime m_due;
};
