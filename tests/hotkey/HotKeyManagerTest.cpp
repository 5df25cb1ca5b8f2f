#include "HotKeyManager.h"

#include "support/FakeHotKeyService.h"
#include "support/LogCapture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

const Shortcut optionCommandV = Shortcut::defaultShortcut();
const Shortcut shiftCommandK{KeyPosition{QStringLiteral("AC08")}, Qt::ShiftModifier | Qt::ControlModifier,
                             QStringLiteral("Strg+Umschalt+K")};

class HotKeyManagerTest : public ::testing::Test {
protected:
    FakeHotKeyService service;
    HotKeyManager manager{&service};
    LogCapture log;
};

TEST_F(HotKeyManagerTest, RegisteringAgainReplacesTheRegistration)
{
    manager.registerShortcut(optionCommandV);
    manager.registerShortcut(shiftCommandK);

    EXPECT_EQ(service.calls, QStringList({"register Strg+Alt+AB04", "unregister", "register Strg+Umschalt+AC08"}));
    EXPECT_EQ(service.held, (FakeHotKeyService::Combination{shiftCommandK.key, shiftCommandK.modifiers}));
    EXPECT_TRUE(manager.isRegistered());
    EXPECT_EQ(manager.current(), shiftCommandK);
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(HotKeyManagerTest, RefusalIsLoggedAndTheShortcutRemembered)
{
    service.status = 10;
    manager.registerShortcut(optionCommandV);

    EXPECT_EQ(log.lines, QStringList{"Paxlet: Tastenkürzel Strg+Alt+V konnte nicht registriert werden (10)"});
    EXPECT_FALSE(manager.isRegistered());
    EXPECT_EQ(manager.current(), optionCommandV);

    // Nothing is held, so the next registration has nothing to give back.
    service.status = 0;
    manager.registerShortcut(shiftCommandK);
    EXPECT_EQ(service.calls, QStringList({"register Strg+Alt+AB04", "register Strg+Umschalt+AC08"}));
    EXPECT_TRUE(manager.isRegistered());
}

// On sway and GNOME the user binds the key in the desktop: nothing failed.
TEST_F(HotKeyManagerTest, AKeyLeftToTheDesktopIsNoFailure)
{
    service.status = -1;
    service.manual = true;
    manager.registerShortcut(optionCommandV);
    EXPECT_FALSE(manager.isRegistered());
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(HotKeyManagerTest, PressCallsTheTriggerLaterOncePerPress)
{
    int triggered = 0;
    manager.onTrigger = [&] { ++triggered; };
    manager.registerShortcut(optionCommandV);
    manager.registerShortcut(shiftCommandK);

    service.press();
    EXPECT_EQ(triggered, 0) << "the trigger must not run inside the key event";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(triggered, 1) << "one handler, however often registered";
}

TEST_F(HotKeyManagerTest, PressWithoutTriggerDoesNothing)
{
    manager.registerShortcut(optionCommandV);
    service.press();

    int triggered = 0;
    manager.onTrigger = [&] { ++triggered; };
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(triggered, 0);
}

TEST_F(HotKeyManagerTest, SuspendReleasesAndResumeRegistersTheRememberedShortcut)
{
    manager.registerShortcut(shiftCommandK);
    manager.suspend();
    EXPECT_FALSE(service.held);
    EXPECT_FALSE(manager.isRegistered());
    EXPECT_EQ(manager.current(), shiftCommandK);

    manager.suspend();
    manager.resume();
    EXPECT_EQ(service.calls, QStringList({"register Strg+Umschalt+AC08", "unregister", "register Strg+Umschalt+AC08"}));
    EXPECT_EQ(service.held, (FakeHotKeyService::Combination{shiftCommandK.key, shiftCommandK.modifiers}));
}

TEST_F(HotKeyManagerTest, ResumeRetriesARefusedShortcut)
{
    service.status = 10;
    manager.registerShortcut(optionCommandV);
    service.status = 0;
    manager.resume();
    EXPECT_EQ(service.held, (FakeHotKeyService::Combination{optionCommandV.key, optionCommandV.modifiers}));
}

TEST_F(HotKeyManagerTest, ResumeWithoutShortcutRegistersNothing)
{
    manager.resume();
    EXPECT_TRUE(service.calls.isEmpty());
}

} // namespace
