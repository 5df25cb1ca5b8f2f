#include "Formatters.h"

#include <gtest/gtest.h>

namespace {

struct RelativeCase {
    const char* name;
    qint64 secondsFromReference;
    QString expected;
};

constexpr qint64 minute = 60;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;

void PrintTo(const RelativeCase& c, std::ostream* out)
{
    *out << c.name;
}

class RelativeDateTest : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativeDateTest, NamesTheLargestUnitInFullGermanWords)
{
    const QDateTime reference(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC);
    const QDateTime date = reference.addSecs(GetParam().secondsFromReference);
    EXPECT_EQ(Formatters::relative(date, reference).toStdString(), GetParam().expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Ages, RelativeDateTest,
    ::testing::Values(RelativeCase{"Now", 0, QStringLiteral("jetzt")},
                      RelativeCase{"Seconds", -45, QStringLiteral("vor 45 Sekunden")},
                      RelativeCase{"OneMinute", -minute, QStringLiteral("vor 1 Minute")},
                      RelativeCase{"FiveMinutes", -5 * minute - 20, QStringLiteral("vor 5 Minuten")},
                      RelativeCase{"NinetyMinutesIsOneHour", -90 * minute, QStringLiteral("vor 1 Stunde")},
                      RelativeCase{"TwoHours", -2 * hour, QStringLiteral("vor 2 Stunden")},
                      RelativeCase{"ThreeDays", -3 * day - 5 * hour, QStringLiteral("vor 3 Tagen")},
                      RelativeCase{"ThirteenDaysIsOneWeek", -13 * day, QStringLiteral("vor 1 Woche")},
                      RelativeCase{"FortyDaysIsOneMonth", -40 * day, QStringLiteral("vor 1 Monat")},
                      RelativeCase{"FourHundredDaysIsOneYear", -400 * day, QStringLiteral("vor 1 Jahr")},
                      RelativeCase{"InOneMinute", minute, QStringLiteral("in 1 Minute")},
                      RelativeCase{"InTwoDays", 2 * day, QStringLiteral("in 2 Tagen")}),
    [](const ::testing::TestParamInfo<RelativeCase>& info) { return info.param.name; });

} // namespace
