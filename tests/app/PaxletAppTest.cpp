#include "PaxletApp.h"

#include "AboutDialog.h"
#include "AppDelegate.h"
#include "AppSettings.h"
#include "support/FakeAppActivation.h"
#include "support/FakeUpdateFramework.h"
#include "UpdateController.h"
#include "X11Desktop.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTextDocument>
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
            result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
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
    PaxletApp app{delegate, settings, delegate.keyboardLayout(), updates};
};

} // namespace

// A tray menu has no keys of its own: only the hot key is shown.
TEST_F(PaxletAppTest, MenuHasEveryItemInOrderWithTheHotKey)
{
    const QStringList expected{
        QStringLiteral("Ablage öffnen\tStrg+Alt+V"),
        QStringLiteral("-"),
        QStringLiteral("Einstellungen …"),
        QStringLiteral("Verlauf leeren …"),
        QStringLiteral("-"),
        QStringLiteral("Paxlet-Hilfe"),
        QStringLiteral("Über Paxlet"),
        QStringLiteral("Nach Updates suchen …"),
        QStringLiteral("-"),
        QStringLiteral("Paxlet beenden"),
    };
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(app.trayIcon().toolTip(), QStringLiteral("Paxlet"));
    EXPECT_FALSE(app.trayIcon().icon().isNull());
}

TEST_F(PaxletAppTest, FirstItemNamesTheStoredShortcut)
{
    settings.setShortcut(Shortcut{KeyPosition{QStringLiteral("AB05")}, Qt::MetaModifier | Qt::ControlModifier,
                                  QStringLiteral("Super+Strg+B")});
    EXPECT_EQ(app.menu().actions().first()->text(), QStringLiteral("Ablage öffnen\tSuper+Strg+B"));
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

// Builds updated by the package manager neither check for updates nor
// credit the update framework.
TEST_F(PaxletAppTest, WithoutAnUpdateFeedNothingSpeaksOfUpdates)
{
    UpdateController packaged{*defaults,
                              [](UpdatePresentationDelegate&, UpdaterSettings&) {
                                  auto made = std::make_unique<FakeUpdateFramework>();
                                  made->configured = false;
                                  return made;
                              },
                              activation};
    PaxletApp packagedApp{delegate, settings, delegate.keyboardLayout(), packaged};
    QAction* about = nullptr;
    for (QAction* action : packagedApp.menu().actions()) {
        EXPECT_NE(action->text(), QStringLiteral("Nach Updates suchen …"));
        if (action->text() == QStringLiteral("Über Paxlet"))
            about = action;
    }
    ASSERT_NE(about, nullptr);
    about->trigger();
    AboutDialog* dialog = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<AboutDialog*>(window); shown && shown->isVisible())
            dialog = shown;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->credits()->toPlainText().contains(QStringLiteral("Programmupdates")));
    EXPECT_TRUE(dialog->credits()->toPlainText().startsWith(QStringLiteral("Zwischenablage-Verlauf")));
    dialog->close();
}

TEST_F(PaxletAppTest, OpeningThePanelWithoutAPanelDoesNothing)
{
    app.menu().actions().first()->trigger();
    QCoreApplication::processEvents();
    SUCCEED();
}
