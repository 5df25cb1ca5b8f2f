#include "PastePane.h"

#include "StatusRow.h"
#include "support/SettingsFixture.h"
#include "support/SpinUntil.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class PastePaneTest : public SettingsFixture {
protected:
    void SetUp() override { keyboard.available = false; }

    PastePane& pane()
    {
        if (!m_pane)
            m_pane = std::make_unique<PastePane>(settings, paste, refresh, browser);
        return *m_pane;
    }
    StatusRow* status() { return pane().findChild<StatusRow*>(QStringLiteral("accessibilityStatus")); }
    QPushButton* grant() { return pane().findChild<QPushButton*>(QStringLiteral("grantAccess")); }

    QTimer refresh;

private:
    std::unique_ptr<PastePane> m_pane;
};

TEST_F(PastePaneTest, WithoutAccessOffersToGrantIt)
{
    EXPECT_FALSE(pane().isTrusted());
    EXPECT_EQ(status()->text(), QStringLiteral("Nicht verfügbar"));
    EXPECT_EQ(status()->symbolName(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_TRUE(grant()->isVisibleTo(&pane()));

    grant()->click();
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_TRUE(browser.opened[0].toString().contains(QStringLiteral("settings-pasting")));
}

TEST_F(PastePaneTest, StatusFollowsThePermissionOnTheNextTick)
{
    pane();
    refresh.start(10);
    keyboard.available = true;
    ASSERT_TRUE(spinUntil([&] { return pane().isTrusted(); }, 2000));
    EXPECT_EQ(status()->text(), QStringLiteral("Verfügbar"));
    EXPECT_EQ(status()->symbolName(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_FALSE(grant()->isVisibleTo(&pane()));

    keyboard.available = false;
    ASSERT_TRUE(spinUntil([&] { return !pane().isTrusted(); }, 2000));
    EXPECT_TRUE(grant()->isVisibleTo(&pane()));
}

// Where the desktop says why keys cannot be sent (a portal the user was not
// asked yet, or refused), the pane says that instead of the general hint,
// and follows it.
TEST_F(PastePaneTest, ExplainsWhatTheDesktopSays)
{
    keyboard.reason = QStringLiteral("GNOME fragt beim ersten Einfügen.");
    auto* explanation = pane().findChild<QLabel*>(QStringLiteral("accessibilityExplanation"));
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(explanation->text(), keyboard.reason);

    refresh.start(10);
    keyboard.reason.clear();
    ASSERT_TRUE(spinUntil([&] { return explanation->text().contains(QStringLiteral("Die Hilfe erklärt")); }, 2000));
}

// After the user refused, "Erneut fragen" asks the desktop again, in the
// same run; it is there only while asking again is possible.
TEST_F(PastePaneTest, OffersToAskAgainAfterARefusal)
{
    auto* askAgain = pane().findChild<QPushButton*>(QStringLiteral("askAgain"));
    ASSERT_NE(askAgain, nullptr);
    EXPECT_FALSE(askAgain->isVisibleTo(&pane()));

    refresh.start(10);
    keyboard.refused = true;
    ASSERT_TRUE(spinUntil([&] { return askAgain->isVisibleTo(&pane()); }, 2000));
    askAgain->click();
    EXPECT_EQ(keyboard.askedAgain, 1);
    keyboard.refused = false;
    keyboard.available = true;
    ASSERT_TRUE(spinUntil([&] { return pane().isTrusted(); }, 2000));
    EXPECT_FALSE(askAgain->isVisibleTo(&pane()));
}

TEST_F(PastePaneTest, TogglesWriteTheSettingsAtOnce)
{
    for (QCheckBox* toggle : pane().findChildren<QCheckBox*>())
        toggle->click();
    EXPECT_FALSE(settings.directPaste());
    EXPECT_TRUE(settings.plainTextMode());
}

} // namespace
