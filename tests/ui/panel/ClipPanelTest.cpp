// The panel's window: its size and shape with and without a compositor,
// the shadow it draws in its margin, and the regions it asks the compositor
// for.
#include "ClipPanel.h"

#include "support/FakeCompositor.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QRect frame(100, 120, 600, 200);
const QRect screen(0, 0, 1280, 800);
constexpr qreal radius = 18;

class ClipPanelTest : public ::testing::Test {
protected:
    QImage showPanel()
    {
        panel.setCornerRadius(radius);
        panel.setFrame(frame, screen);
        panel.show();
        QCoreApplication::processEvents();
        return panel.grab().toImage();
    }

    FakeCompositor compositor;
    ClipPanel panel{compositor};
};

TEST_F(ClipPanelTest, WithACompositorTheShadowLiesInTheMarginAroundTheSurface)
{
    const QImage picture = showPanel();
    const int margin = ClipPanel::shadowMargin;
    EXPECT_EQ(panel.geometry(), frame.adjusted(-margin, -margin, margin, margin));
    EXPECT_EQ(panel.surface(), QRect(QPoint(margin, margin), frame.size()));

    const QRect surface = panel.surface();
    // Close below and beside the surface the shadow darkens; at the
    // window's corner and under the surface it leaves the window clear.
    EXPECT_GT(picture.pixelColor(surface.center().x(), surface.bottom() + 4).alpha(), 40);
    EXPECT_GT(picture.pixelColor(surface.left() - 3, surface.center().y()).alpha(), 20);
    EXPECT_LT(picture.pixelColor(surface.center().x(), surface.bottom() + 4).lightness(), 20);
    EXPECT_EQ(picture.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(surface.center()).alpha(), 0);

    // Blur behind the rounded surface only; the pointer is taken only there.
    EXPECT_TRUE(compositor.blur.contains(surface.center()));
    EXPECT_FALSE(compositor.blur.contains(surface.topLeft()));
    EXPECT_FALSE(compositor.blur.contains(QPoint(surface.center().x(), surface.bottom() + 4)));
    EXPECT_EQ(compositor.pointerRegion, QRegion(surface));
    EXPECT_TRUE(panel.mask().isEmpty());
}

TEST_F(ClipPanelTest, WithoutACompositorTheWindowIsTheFrameCutToItsOutline)
{
    compositor.blends = false;
    const QImage picture = showPanel();
    EXPECT_EQ(panel.geometry(), frame);
    EXPECT_EQ(panel.surface(), panel.rect());
    EXPECT_TRUE(compositor.blur.isEmpty());
    EXPECT_TRUE(compositor.pointerRegion.isEmpty());
    EXPECT_TRUE(panel.mask().contains(panel.rect().center()));
    EXPECT_FALSE(panel.mask().contains(QPoint(0, 0)));
    EXPECT_EQ(picture.pixelColor(panel.rect().center().x(), panel.rect().bottom()).alpha(), 0) << "no shadow";

    // A compositor that starts later gets the shadow at the next showing.
    panel.hide();
    compositor.blends = true;
    panel.setFrame(frame, screen);
    EXPECT_EQ(panel.geometry().size(), frame.size() + QSize(2, 2) * ClipPanel::shadowMargin);
    EXPECT_TRUE(panel.mask().isEmpty());
}

// The panel spans the screen but for a small border; its shadow must not
// make the window wider than the screen.
TEST_F(ClipPanelTest, TheShadowNeverTakesTheWindowBeyondTheScreen)
{
    const struct {
        const char* name;
        QRect screen;
        QRect frame;
        QMargins shadow;
    } cases[] = {
        {"a 1280 px output, 10 px border", {0, 0, 1280, 800}, {10, 220, 1260, 360}, {10, 24, 10, 24}},
        {"a second output on the right", {1280, 0, 800, 600}, {1290, 120, 780, 360}, {10, 24, 10, 24}},
        {"room enough", {0, 0, 1280, 800}, {100, 120, 600, 200}, {24, 24, 24, 24}},
        {"touching the edges", {0, 0, 800, 360}, {0, 0, 800, 360}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        panel.setFrame(c.frame, c.screen);
        EXPECT_TRUE(c.screen.contains(panel.geometry())) << c.name;
        EXPECT_EQ(panel.geometry(), c.frame.marginsAdded(c.shadow)) << c.name;
        EXPECT_EQ(panel.surface().size(), c.frame.size()) << c.name;
    }
}

} // namespace
