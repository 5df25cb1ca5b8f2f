#include "PaxletApp.h"

#include "AppDelegate.h"
#include "AppSettings.h"
#include "support/FakeAppActivation.h"
#include "support/FakeUpdateFramework.h"
#include "UpdateController.h"
#include "X11Desktop.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

namespace {

class PaxletAppTest : public ::testing::Test {
protected:
    PaxletAppTest()
        : updates(
              *defaults,
              [this](UpdatePresentationDelegate&, UpdaterSettings&) {
                  auto made = std::make_unique<FakeUpdateFramework>();
                  framework = made.get();
                  return made;
              },
              activation)
    {
    }

    // Item titles in menu order, separators as "-", shortcuts after a tab.
    QStringList items() const
    {
        QStringList result;
        for (const QAction* action : app.menu().actions()) {
            if (action->isSeparator())
                result.append(QStringLiteral("-"));
            else if (action->shortcut().isEmpty())
                result.append(action->text());
            else
                result.append(action->text() + QLatin1Char('\t') + action->shortcut().toString());
        }
        return result;
    }

    QAction* item(const QString& text) const
    {
        for (QAction* action : app.menu().actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    std::unique_ptr<QSettings> defaults = SettingsFile::openUsersFile();
    FakeAppActivation activation;
    FakeUpdateFramework* framework = nullptr;
    UpdateController updates;
    AppDelegate delegate{*defaults, X11Desktop::create(), [](UpdatePresentationDelegate&, UpdaterSettings&) {
                             return std::make_unique<FakeUpdateFramework>();
                         }};
    AppSettings settings{new QSettings(QStringLiteral("PaxletTest"), QStringLiteral("App"))};
    PaxletApp app{delegate, settings, updates};
};

} // namespace

TEST_F(PaxletAppTest, MenuHasEveryItemInOrderWithItsKeys)
{
    const QStringList expected{
        QStringLiteral("Ablage öffnen (⌥⌘V)"),
        QStringLiteral("-"),
        QStringLiteral("Einstellungen …\tCtrl+,"),
        QStringLiteral("Verlauf leeren …"),
        QStringLiteral("-"),
        QStringLiteral("Paxlet-Hilfe\tCtrl+?"),
        QStringLiteral("Über Paxlet"),
        QStringLiteral("Nach Updates suchen …"),
        QStringLiteral("-"),
        QStringLiteral("Paxlet beenden\tCtrl+Q"),
    };
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(app.trayIcon().toolTip(), QStringLiteral("Paxlet"));
    EXPECT_FALSE(app.trayIcon().icon().isNull());
}

TEST_F(PaxletAppTest, FirstItemNamesTheStoredShortcut)
{
    Shortcut shortcut;
    shortcut.keys = Qt::MetaModifier | Qt::ControlModifier | Qt::Key_B;
    shortcut.display = QStringLiteral("⌃⌘B");
    settings.setShortcut(shortcut);
    EXPECT_EQ(app.menu().actions().first()->text(), QStringLiteral("Ablage öffnen (⌃⌘B)"));
}

TEST_F(PaxletAppTest, UpdateItemIsEnabledOnlyWhileACheckCanStart)
{
    QAction* check = item(QStringLiteral("Nach Updates suchen …"));
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isEnabled());
    framework->announceCanCheck(true);
    EXPECT_TRUE(check->isEnabled());
    check->trigger();
    EXPECT_EQ(framework->checks, 1);
    framework->announceCanCheck(false);
    EXPECT_FALSE(check->isEnabled());
}

TEST_F(PaxletAppTest, OpeningThePanelWithoutAPanelDoesNothing)
{
    app.menu().actions().first()->trigger();
    QCoreApplication::processEvents();
    SUCCEED();
}
