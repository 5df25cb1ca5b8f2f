#include "SettingsWindowController.h"

#include "Pane.h"
#include "ClipStore.h"
#include "support/SettingsFixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QStringList labels{"Allgemein", "Einfügen", "Regeln", "Abgleich", "Updates"};

class SettingsWindowTest : public SettingsFixture {
protected:
    void SetUp() override { ASSERT_TRUE(storeFolder.isValid()); }

    QToolBar* toolbar() { return controller.window()->findChild<QToolBar*>(QStringLiteral("tabs")); }
    QList<QAction*> tabActions()
    {
        QList<QAction*> actions;
        for (QAction* action : toolbar()->actions()) {
            if (action->isCheckable())
                actions.append(action);
        }
        return actions;
    }
    // No control has the keyboard: at most the window itself.
    bool noControlFocused()
    {
        QWidget* focus = controller.window()->focusWidget();
        return focus == nullptr || focus == controller.window();
    }
    void showAndSettle()
    {
        controller.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
        QCoreApplication::processEvents();
    }

    QTemporaryDir storeFolder;
    ClipStore store{std::nullopt, storeFolder.path()};
    SettingsWindowController controller{settings, hotKeys, keyboardLayout, store, sync,
                                        updates, paste, pasteboard, loginItem, windowApps, browser};
};

TEST_F(SettingsWindowTest, FiveToolbarTabsWithIconsAboveTheirLabels)
{
    QStringList texts;
    for (QAction* action : tabActions()) {
        texts.append(action->text());
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    }
    EXPECT_EQ(texts, labels);
    EXPECT_EQ(toolbar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(controller.window()->windowTitle(), QStringLiteral("Allgemein – Paxlet"));
    EXPECT_EQ(controller.selectedTab(), SettingsWindowController::general);
}

TEST_F(SettingsWindowTest, TitleAndSizeFollowTheSelectedTab)
{
    showAndSettle();
    QSet<int> heights;
    for (int tab = 0; tab < labels.size(); ++tab) {
        tabActions().at(tab)->trigger();
        QCoreApplication::processEvents();
        Pane* pane = controller.pane(SettingsWindowController::Tab(tab));
        EXPECT_EQ(controller.window()->windowTitle(), labels.at(tab) + QStringLiteral(" – Paxlet"));
        EXPECT_TRUE(pane->isVisible());
        EXPECT_EQ(pane->width(), 520);
        EXPECT_EQ(pane->height(), pane->sizeHint().height());
        EXPECT_EQ(controller.window()->size(), QSize(520, toolbar()->height() + pane->height()))
            << labels.at(tab).toStdString();
        EXPECT_TRUE(noControlFocused()) << labels.at(tab).toStdString();
        heights.insert(controller.window()->height());
    }
    EXPECT_GT(heights.size(), 1) << "the panes differ in height, and so does the window";
}

TEST_F(SettingsWindowTest, ShowingAgainKeepsTheWindowWhereItIsAndClosingKeepsTheTab)
{
    showAndSettle();
    EXPECT_TRUE(noControlFocused());
    controller.window()->move(controller.window()->pos() + QPoint(40, 30));
    const QPoint moved = controller.window()->pos();
    controller.show();
    EXPECT_EQ(controller.window()->pos(), moved);

    controller.selectTab(SettingsWindowController::sync);
    controller.window()->close();
    EXPECT_FALSE(controller.window()->isVisible());
    showAndSettle();
    EXPECT_EQ(controller.selectedTab(), SettingsWindowController::sync);
    EXPECT_EQ(controller.window()->windowTitle(), QStringLiteral("Abgleich – Paxlet"));
    EXPECT_NE(controller.window()->pos(), moved) << "a closed window opens centred again";
}

TEST_F(SettingsWindowTest, RefreshRunsOnlyWhileTheWindowIsShown)
{
    const auto* refresh = controller.findChild<QTimer*>(QStringLiteral("refresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_FALSE(refresh->isActive());
    showAndSettle();
    EXPECT_TRUE(refresh->isActive());
    controller.window()->close();
    EXPECT_FALSE(refresh->isActive());
    showAndSettle();
    EXPECT_TRUE(refresh->isActive());
}

TEST_F(SettingsWindowTest, EachHelpButtonOpensItsPanesPage)
{
    const QStringList pages{"settings-general", "settings-pasting", "settings-rules", "settings-sync",
                            "settings-updates"};
    for (int tab = 0; tab < pages.size(); ++tab) {
        browser.opened.clear();
        controller.pane(SettingsWindowController::Tab(tab))
            ->findChild<QToolButton*>(QStringLiteral("helpButton"))
            ->click();
        ASSERT_EQ(browser.opened.size(), 1);
        EXPECT_TRUE(browser.opened[0].toString().contains(pages.at(tab))) << browser.opened[0].toString().toStdString();
    }
}

TEST_F(SettingsWindowTest, LongHintsWrapWithinTheFixedWidth)
{
    showAndSettle();
    controller.selectTab(SettingsWindowController::sync);
    QCoreApplication::processEvents();
    Pane* pane = controller.pane(SettingsWindowController::sync);
    for (QLabel* label : pane->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            EXPECT_LE(label->mapTo(pane, QPoint(label->width(), label->height())).x(), 520 - 30)
                << label->text().toStdString();
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
    }
}

// With twice the desktop's text size every pane grows with its text: no
// label, field or button is cut off or reaches outside its pane. The
// general pane is kept as a picture in PAXLET_SCREENSHOT_DIR.
TEST_F(SettingsFixture, TwiceTheTextSizeCutsNothingOff)
{
    const QFont desktopFont = QApplication::font();
    QFont larger = desktopFont;
    larger.setPointSizeF(2 * desktopFont.pointSizeF());
    QApplication::setFont(larger);
    QTemporaryDir storeFolder;
    ClipStore store{std::nullopt, storeFolder.path()};
    SettingsWindowController controller{settings, hotKeys, keyboardLayout, store, sync,
                                        updates, paste, pasteboard, loginItem, windowApps, browser};
    controller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
    for (int tab = 0; tab < labels.size(); ++tab) {
        controller.selectTab(SettingsWindowController::Tab(tab));
        QCoreApplication::processEvents();
        Pane* pane = controller.pane(SettingsWindowController::Tab(tab));
        for (QWidget* widget : pane->findChildren<QWidget*>()) {
            if (!widget->isVisible() || qobject_cast<QAbstractScrollArea*>(widget->parentWidget()->parentWidget()))
                continue;
            const auto* label = qobject_cast<QLabel*>(widget);
            const std::string name = (labels.at(tab) + QStringLiteral(": ") + widget->metaObject()->className() +
                                      QStringLiteral(" ") + (label ? label->text() : widget->objectName()))
                                         .toStdString();
            EXPECT_TRUE(pane->rect().contains(QRect(widget->mapTo(pane, QPoint(0, 0)), widget->size()))) << name;
            if (label && label->wordWrap())
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
            else if (label || qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                     qobject_cast<QComboBox*>(widget))
                EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << name;
        }
        if (tab == SettingsWindowController::general) {
            const QString folder = qEnvironmentVariable("PAXLET_SCREENSHOT_DIR", storeFolder.path());
            EXPECT_TRUE(controller.window()->grab().save(QDir(folder).filePath(QStringLiteral("settings-general-2x.png"))));
        }
    }
    controller.window()->hide();
    QApplication::setFont(desktopFont);
}

// Renders every tab into PAXLET_SCREENSHOT_DIR (else a temporary folder)
// for a look by eye.
TEST_F(SettingsWindowTest, RendersEveryTab)
{
    QTemporaryDir fallback;
    const QString folder = qEnvironmentVariableIsSet("PAXLET_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("PAXLET_SCREENSHOT_DIR")
                               : fallback.path();
    ASSERT_TRUE(QDir().mkpath(folder));
    // The fuller states: the permission missing, a pending restart.
    keyboard.available = false;
    settings.setSyncEnabled(true);
    showAndSettle();
    const QStringList names{"general", "pasting", "rules", "sync", "updates"};
    for (int tab = 0; tab < names.size(); ++tab) {
        controller.selectTab(SettingsWindowController::Tab(tab));
        QTest::qWait(1100); // one tick of the permission check
        const QPixmap shot = controller.window()->grab();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("settings-%1.png").arg(names.at(tab)))));
    }
}

} // namespace
