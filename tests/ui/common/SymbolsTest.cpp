#include "Symbols.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Every symbol name the panel, the cards, the menu and the settings use.
constexpr const char* usedSymbols[] = {
    "app.dashed",
    "arrow.clockwise",
    "arrow.triangle.2.circlepath.icloud",
    "checkmark.circle.fill",
    "checkmark.icloud.fill",
    "circle.fill",
    "clock",
    "doc",
    "doc.on.clipboard",
    "exclamationmark.icloud.fill",
    "exclamationmark.triangle.fill",
    "gearshape",
    "hand.raised",
    "icloud",
    "icloud.slash",
    "link",
    "list.clipboard",
    "magnifyingglass",
    "minus",
    "paintpalette",
    "pencil",
    "photo",
    "pin.fill",
    "plus",
    "questionmark.circle",
    "text.alignleft",
    "xmark.circle.fill",
};

int paintedPixels(const QIcon& icon)
{
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return painted;
}

class SymbolTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SymbolTest, IsDrawnByTheThemeAndByTheBundledDrawing)
{
    const QString name = QLatin1String(GetParam());
    EXPECT_GT(paintedPixels(Symbols::icon(name)), 0);
    EXPECT_GT(paintedPixels(Symbols::bundledIcon(name)), 0) << "no bundled drawing";
    // The theme name is one Adwaita (a dependency) has; a typo would fall
    // back to the bundled drawing unnoticed.
    EXPECT_FALSE(QIcon::fromTheme(Symbols::themeIconName(name)).isNull()) << Symbols::themeIconName(name).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Used, SymbolTest, ::testing::ValuesIn(usedSymbols),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).replace(u'.', u'_').toStdString();
                         });

TEST(SymbolsTest, TableHoldsExactlyTheUsedSymbols)
{
    QStringList used;
    for (const char* name : usedSymbols)
        used.append(QLatin1String(name));
    EXPECT_EQ(Symbols::names(), used);
}

TEST(SymbolsTest, UnknownNameHasNoIcon)
{
    EXPECT_TRUE(Symbols::icon(QStringLiteral("no.such.symbol")).isNull());
    EXPECT_TRUE(Symbols::bundledIcon(QStringLiteral("no.such.symbol")).isNull());
    EXPECT_TRUE(Symbols::themeIconName(QStringLiteral("no.such.symbol")).isEmpty());
}

TEST(SymbolsTest, TintedSymbolIsDrawnInTheGivenColourOnly)
{
    const QColor green(52, 199, 89);
    const QImage image =
        Symbols::icon(QStringLiteral("checkmark.circle.fill"), green).pixmap(32, 32).toImage().convertToFormat(
            QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 255)
                continue;
            ++opaque;
            EXPECT_EQ(QColor(pixel), green);
        }
    }
    EXPECT_GT(opaque, 0);
}

} // namespace
