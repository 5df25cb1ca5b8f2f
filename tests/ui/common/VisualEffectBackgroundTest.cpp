#include "VisualEffectBackground.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage render(VisualEffectBackground& background)
{
    background.resize(200, 100);
    return background.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(VisualEffectBackgroundTest, FillsTheRoundedSurfaceAndLeavesTheCornersClear)
{
    VisualEffectBackground background(18);
    const QImage image = render(background);

    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(198, 98)), 0);
    const QColor centre = QColor::fromRgba(image.pixel(100, 50));
    const QColor material = VisualEffectBackground::material();
    EXPECT_EQ(centre.alpha(), material.alpha());
    EXPECT_NEAR(centre.red(), material.red(), 1);
    EXPECT_NEAR(centre.blue(), material.blue(), 1);
}

TEST(VisualEffectBackgroundTest, RedrawsWithANewCornerRadius)
{
    VisualEffectBackground background(18);
    background.setCornerRadius(0);
    EXPECT_EQ(background.cornerRadius(), 0);
    EXPECT_GT(qAlpha(render(background).pixel(1, 1)), 0);
}

} // namespace
