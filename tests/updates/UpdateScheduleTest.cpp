#include "UpdateSchedule.h"

#include <gtest/gtest.h>

namespace {
const QDateTime now = QDateTime(QDate(2024, 5, 6), QTime(12, 0), Qt::UTC);
} // namespace

TEST(UpdateSchedule, NextCheckIsOneIntervalAfterTheLast)
{
    struct Case {
        const char* name;
        QDateTime lastCheck;
        double interval;
        QDateTime due;
    };
    const Case cases[] = {
        {"never checked", QDateTime(), 86'400, now},
        {"daily, checked an hour ago", now.addSecs(-3600), 86'400, now.addSecs(86'400 - 3600)},
        {"overdue", now.addDays(-3), 86'400, now.addDays(-2)},
        {"monthly", now, 2'629'800, now.addSecs(2'629'800)},
        {"below an hour counts as an hour", now, 60, now.addSecs(3600)},
        {"clock set back", now.addDays(5), 86'400, now.addDays(1)},
        {"absurd interval", now, 1e300, now.addDays(3650)},
        {"not a number", now, std::nan(""), now.addSecs(3600)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateSchedule::dueAt(c.lastCheck, c.interval, now), c.due) << c.name;
}

TEST(UpdateSchedule, WaitsFitATimerAndNeverExceedAnHour)
{
    EXPECT_EQ(UpdateSchedule::wait(now.addSecs(-10), now), 0);
    EXPECT_EQ(UpdateSchedule::wait(now.addSecs(90), now), 90'000);
    EXPECT_EQ(UpdateSchedule::wait(now.addSecs(2'629'800), now), 3'600'000);
}
