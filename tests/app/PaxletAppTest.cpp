#include "PaxletApp.h"

#include "AppDelegate.h"
#include "AppSettings.h"
#include "support/FakeAppActivation.h"
#include "support/FakeUpdateFramework.h"
#include "UpdateController.h"
#include "X11Desktop.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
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

TEST_F(PaxletAppTest, MenuHasEveryItemInOrderWithItsKeys)
{
    const QStringList expected{
        QStringLiteral("Ablage öffnen (Strg+Alt+V)"),
        QStringLiteral("-"),
        QStringLiteral("Einstellungen …\tStrg+,"),
        QStringLiteral("Verlauf leeren …"),
        QStringLiteral("-"),
        QStringLiteral("Paxlet-Hilfe\tStrg+?"),
        QStringLiteral("Über Paxlet"),
        QStringLiteral("Nach Updates suchen …"),
        QStringLiteral("-"),
        QStringLiteral("Paxlet beenden\tStrg+Q"),
    };
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(app.trayIcon().toolTip(), QStringLiteral("Paxlet"));
    EXPECT_FALSE(app.trayIcon().icon().isNull());
}

TEST_F(PaxletAppTest, FirstItemNamesTheStoredShortcut)
{
    settings.setShortcut(Shortcut{KeyPosition{QStringLiteral("AB05")}, Qt::MetaModifier | Qt::ControlModifier,
                                  QStringLiteral("Super+Strg+B")});
    EXPECT_EQ(app.menu().actions().first()->text(), QStringLiteral("Ablage öffnen (Super+Strg+B)"));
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

TEST_F(PaxletAppTest, WithoutAnUpdateFeedTheUpdateItemPointsToThePackageManager)
{
    UpdateController packaged{*defaults,
                              [](UpdatePresentationDelegate&, UpdaterSettings&) {
                                  auto made = std::make_unique<FakeUpdateFramework>();
                                  made->configured = false;
                                  return made;
                              },
                              activation};
    PaxletApp packagedApp{delegate, settings, delegate.keyboardLayout(), packaged};
    QAction* check = nullptr;
    for (QAction* action : packagedApp.menu().actions()) {
        if (action->text() == QStringLiteral("Nach Updates suchen …"))
            check = action;
    }
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isEnabled());
    check->trigger();
    QMessageBox* note = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            note = box;
    }
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Updates erhältst du über die Paketverwaltung deines Systems."));
    note->close();
}

TEST_F(PaxletAppTest, OpeningThePanelWithoutAPanelDoesNothing)
{
    app.menu().actions().first()->trigger();
    QCoreApplication::processEvents();
    SUCCEED();
}
