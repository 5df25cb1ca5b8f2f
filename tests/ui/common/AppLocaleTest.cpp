#include "AppLocale.h"

#include <gtest/gtest.h>

namespace {

struct LocaleCase {
    const char* name;
    QLocale user;
    QLocale::Territory territory;
    QByteArray icuId;
};

void PrintTo(const LocaleCase& c, std::ostream* out)
{
    *out << c.name;
}

class AppLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(AppLocaleTest, IsGermanWithTheUsersRegion)
{
    const AppLocale appLocale(GetParam().user);
    EXPECT_EQ(appLocale.locale().language(), QLocale::German);
    EXPECT_EQ(appLocale.locale().territory(), GetParam().territory);
    EXPECT_EQ(appLocale.icuId(), GetParam().icuId);
}

INSTANTIATE_TEST_SUITE_P(
    Users, AppLocaleTest,
    ::testing::Values(
        LocaleCase{"FrenchInSwitzerland", QLocale(QLocale::French, QLocale::Switzerland), QLocale::Switzerland, "de_CH"},
        LocaleCase{"GermanInAustria", QLocale(QLocale::German, QLocale::Austria), QLocale::Austria, "de_AT"},
        // Qt has no German data for the United States and formats as in
        // Germany; ICU keeps the region.
        LocaleCase{"EnglishInUnitedStates", QLocale(QLocale::English, QLocale::UnitedStates), QLocale::Germany,
                   "de_US"},
        LocaleCase{"NoRegion", QLocale::c(), QLocale::Germany, "de"}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

} // namespace
