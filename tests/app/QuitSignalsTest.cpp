#include "QuitSignals.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Runs the application's event loop until something quits it; a loop that
// nothing ends fails with status 1 after five seconds instead of hanging.
int runEventLoop()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    return QCoreApplication::exec();
}

// SIGTERM and SIGINT end the event loop like the menu's quit, with the
// success status, and the application counts as quitting from then on.
TEST(QuitSignalsTest, TerminationSignalsQuitTheEventLoop)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        const QuitSignals quitSignals;
        EXPECT_FALSE(quitSignals.quitting());
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        EXPECT_EQ(runEventLoop(), 0) << signal;
        EXPECT_TRUE(quitSignals.quitting()) << signal;
    }
}

TEST(QuitSignalsTest, AQuitAskedForInAnotherWayCountsAsQuitting)
{
    const QuitSignals quitSignals;
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    EXPECT_EQ(runEventLoop(), 0);
    EXPECT_TRUE(quitSignals.quitting());
}

} // namespace
