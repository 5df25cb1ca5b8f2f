// The programs behind X11 windows on a real X server (run through
// run-e2e.sh): listing them by window class, and picking one by a click.
#include "X11WindowApps.h"

#include "support/SpinUntil.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(process.waitForFinished(10000));
}

// xdotool's words for a click of `button` into the other program's window.
QStringList clickIntoTarget(const char* button)
{
    return {"search", "--sync", "--onlyvisible", "--name", "^paste-target$", "mousemove", "--window", "%1", "20", "15",
            "click", button};
}

class X11WindowAppsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        target.start(QStringLiteral(PASTE_TARGET_PATH), {QStringLiteral("/dev/null")});
        ASSERT_TRUE(spinUntil([this] { return listed(); }, 10000)) << "the other program's window is not listed";
    }

    void TearDown() override
    {
        target.kill();
        target.waitForFinished();
    }

    bool listed()
    {
        const QList<RunningApp> apps = windows.runningApplications();
        return std::any_of(apps.cbegin(), apps.cend(),
                           [](const RunningApp& app) { return app.bundleID == QStringLiteral("paste-target"); });
    }

    // Starts a pick, does what `act` does, and returns what the pick found.
    std::optional<std::optional<RunningApp>> pick(const QStringList& act)
    {
        std::optional<std::optional<RunningApp>> result;
        windows.pickWindow([&result](const std::optional<RunningApp>& app) { result = app; });
        xdotool(act);
        spinUntil([&] { return result.has_value(); }, 5000);
        return result;
    }

    QProcess target;
    X11WindowApps windows;
};

TEST_F(X11WindowAppsTest, ListsEachProgramOnceByItsWindowClass)
{
    const QList<RunningApp> apps = windows.runningApplications();
    EXPECT_EQ(std::count_if(apps.cbegin(), apps.cend(),
                            [](const RunningApp& app) { return app.bundleID == QStringLiteral("paste-target"); }),
              1);
}

TEST_F(X11WindowAppsTest, AClickOnAWindowPicksItsProgram)
{
    const auto picked = pick(clickIntoTarget("1"));
    ASSERT_TRUE(picked.has_value()) << "the pick never ended";
    ASSERT_TRUE(picked->has_value());
    EXPECT_EQ((*picked)->bundleID, QStringLiteral("paste-target"));
}

TEST_F(X11WindowAppsTest, AKeyTheBackgroundOrARightClickCancels)
{
    const QList<QStringList> cancels{
        {"key", "Escape"},
        {"mousemove", "1270", "790", "click", "1"},
        clickIntoTarget("3"),
    };
    for (const QStringList& act : cancels) {
        const auto picked = pick(act);
        ASSERT_TRUE(picked.has_value()) << act.join(u' ').toStdString() << ": the pick never ended";
        EXPECT_FALSE(picked->has_value()) << act.join(u' ').toStdString();
    }
    // The grab has ended: the other program gets clicks again.
    const auto picked = pick(clickIntoTarget("1"));
    ASSERT_TRUE(picked.has_value() && picked->has_value());
}

} // namespace
