#include "Color.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
    const char* name;
    QString text;
    QRgb expected;
};

constexpr QRgb fallbackGrey = 0x8E8E93;

void PrintTo(const ColorCase& c, std::ostream* out)
{
    *out << c.name;
}

class ColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTest, ParsesHexText)
{
    const QColor color = Color(GetParam().text);
    EXPECT_EQ(color.rgb() & 0xFFFFFF, GetParam().expected)
        << "got " << color.name().toStdString();
    EXPECT_EQ(color.alpha(), 255);
    EXPECT_EQ(color.spec(), QColor::Rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ColorTest,
    ::testing::Values(
        ColorCase{"Hash", QStringLiteral("#0A84FF"), 0x0A84FF},
        ColorCase{"NoHash", QStringLiteral("0A84FF"), 0x0A84FF},
        ColorCase{"LowerCaseWithSpacesAndTabs", QStringLiteral("  \t#0a84ff \t"), 0x0A84FF},
        ColorCase{"ShortWhite", QStringLiteral("#FFF"), 0xFFFFFF},
        ColorCase{"ShortDoublesEachDigit", QStringLiteral("F0A"), 0xFF00AA},
        ColorCase{"ShortWithSpaces", QStringLiteral(" #f0a "), 0xFF00AA},
        ColorCase{"TwoDigits", QStringLiteral("#12"), 0x000012},
        ColorCase{"EightDigitsKeepLastSix", QStringLiteral("#AB0A84FF"), 0x0A84FF},
        ColorCase{"SixteenDigitsFit", QStringLiteral("FFFFFFFFFF0A84FF"), 0x0A84FF},
        ColorCase{"LeadingZerosFit", QStringLiteral("00000000000000000000000A84FF"), 0x0A84FF},
        ColorCase{"SeventeenDigitsOverflow", QStringLiteral("1FFFFFFFFFFFFFFFF"), fallbackGrey},
        ColorCase{"Empty", QString(), fallbackGrey},
        ColorCase{"OnlySpaces", QStringLiteral("   "), fallbackGrey},
        ColorCase{"LoneHash", QStringLiteral("#"), fallbackGrey},
        ColorCase{"Word", QStringLiteral("blue"), fallbackGrey},
        ColorCase{"NonHexDigits", QStringLiteral("#GG0000"), fallbackGrey},
        ColorCase{"TrailingLineBreak", QStringLiteral("#0A84FF\n"), fallbackGrey},
        ColorCase{"LeadingLineBreak", QStringLiteral("\n#0A84FF"), fallbackGrey},
        ColorCase{"TwoHashes", QStringLiteral("##FFF"), fallbackGrey},
        ColorCase{"Sign", QStringLiteral("+0A84FF"), fallbackGrey},
        ColorCase{"HexPrefix", QStringLiteral("0x0A84FF"), fallbackGrey},
        ColorCase{"InnerSpace", QStringLiteral("#0A 84FF"), fallbackGrey},
        ColorCase{"FullWidthDigits", QStringLiteral("#ＦＦＦ"), fallbackGrey}),
    [](const ::testing::TestParamInfo<ColorCase>& info) { return info.param.name; });

} // namespace
