#include "GeneralPane.h"

#include "StatusRow.h"
#include "support/SettingsFixture.h"
#include "support/SpinUntil.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

class GeneralPaneTest : public SettingsFixture {
protected:
    // Builds the pane; confirmations are answered with `answer` and
    // recorded.
    GeneralPane& pane()
    {
        if (!m_pane) {
            m_pane = std::make_unique<GeneralPane>(
                settings, hotKeys, keyboardLayout, loginItem, pasteboard, refresh, browser, [this] { ++clears; },
                [this](Retention retention) { pruned.append(retention); });
            m_pane->confirm = [this](const Confirmation& confirmation) {
                asked.append(confirmation);
                return answer;
            };
        }
        return *m_pane;
    }

    QCheckBox* loginToggle() { return pane().findChild<QCheckBox*>(QStringLiteral("launchAtLogin")); }
    QLabel* loginError() { return pane().findChild<QLabel*>(QStringLiteral("loginError")); }
    QComboBox* retentionMenu() { return pane().findChild<QComboBox*>(QStringLiteral("retention")); }

    QTimer refresh;
    bool answer = true;
    QList<Confirmation> asked;
    QList<Retention> pruned;
    int clears = 0;

private:
    std::unique_ptr<GeneralPane> m_pane;
};

struct RetentionCase {
    Retention current;
    Retention chosen;
    bool asks;
};

void PrintTo(const RetentionCase& c, std::ostream* out)
{
    *out << Retentions::rawValue(c.current).toStdString() << " → " << Retentions::rawValue(c.chosen).toStdString();
}

class RetentionChoice : public GeneralPaneTest, public ::testing::WithParamInterface<RetentionCase> {};

TEST_P(RetentionChoice, OnlyAShorterRetentionAsksAndPrunesAfterConfirmation)
{
    const RetentionCase c = GetParam();
    settings.setRetention(c.current);
    pane().chooseRetention(c.chosen);

    EXPECT_EQ(asked.size(), c.asks ? 1 : 0);
    EXPECT_EQ(settings.retention(), c.chosen);
    EXPECT_EQ(pruned, c.asks ? QList<Retention>{c.chosen} : QList<Retention>{}) << "prunes only after confirmation";
    EXPECT_EQ(retentionMenu()->currentText(), Retentions::title(c.chosen));
}

TEST_P(RetentionChoice, CancellingKeepsTheRetentionAndTheMenu)
{
    const RetentionCase c = GetParam();
    settings.setRetention(c.current);
    answer = false;
    pane().chooseRetention(c.chosen);

    const Retention expected = c.asks ? c.current : c.chosen;
    EXPECT_EQ(settings.retention(), expected);
    EXPECT_TRUE(pruned.isEmpty());
    EXPECT_EQ(retentionMenu()->currentText(), Retentions::title(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, RetentionChoice,
                         ::testing::Values(RetentionCase{Retention::week, Retention::day, true},
                                           RetentionCase{Retention::unlimited, Retention::year, true},
                                           RetentionCase{Retention::unlimited, Retention::day, true},
                                           RetentionCase{Retention::year, Retention::month, true},
                                           RetentionCase{Retention::day, Retention::week, false},
                                           RetentionCase{Retention::week, Retention::year, false},
                                           RetentionCase{Retention::day, Retention::unlimited, false},
                                           RetentionCase{Retention::month, Retention::month, false},
                                           RetentionCase{Retention::unlimited, Retention::unlimited, false}));

TEST_F(GeneralPaneTest, RetentionConfirmationNamesThePendingPeriod)
{
    settings.setRetention(Retention::month);
    pane().chooseRetention(Retention::week);

    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, QStringLiteral("Ältere Einträge löschen?"));
    EXPECT_EQ(asked[0].message, QStringLiteral("Nicht angeheftete Einträge, die älter als 1 Woche sind, werden "
                                               "sofort gelöscht. Das lässt sich nicht rückgängig machen."));
    EXPECT_EQ(asked[0].destructiveButton, QStringLiteral("Löschen"));
}

TEST_F(GeneralPaneTest, MenuListsTheRetentionsInOrderAndChoosingThroughItAsks)
{
    QStringList titles;
    for (int i = 0; i < retentionMenu()->count(); ++i)
        titles.append(retentionMenu()->itemText(i));
    EXPECT_EQ(titles, (QStringList{"1 Tag", "1 Woche", "1 Monat", "1 Jahr", "Unbegrenzt"}));
    EXPECT_EQ(retentionMenu()->width(), 300);

    answer = false;
    emit retentionMenu()->activated(0);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(retentionMenu()->currentText(), QStringLiteral("1 Monat"));
}

TEST_F(GeneralPaneTest, ClearingTheHistoryAsksAndClearsOnlyWhenConfirmed)
{
    QPushButton* clear = pane().findChild<QPushButton*>(QStringLiteral("clearHistory"));
    answer = false;
    clear->click();
    EXPECT_EQ(clears, 0);
    answer = true;
    clear->click();
    EXPECT_EQ(clears, 1);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].title, QStringLiteral("Verlauf leeren?"));
    EXPECT_EQ(asked[0].message,
              QStringLiteral("Alle nicht angehefteten Einträge werden gelöscht. Das lässt sich nicht rückgängig machen."));
    EXPECT_EQ(asked[0].destructiveButton, QStringLiteral("Leeren"));
}

TEST_F(GeneralPaneTest, LoginToggleShowsTheLoginItemAtCreation)
{
    loginItem.enabled = true;
    EXPECT_TRUE(loginToggle()->isChecked());
    EXPECT_TRUE(loginItem.calls.isEmpty()) << "reading the state changes nothing";
    EXPECT_FALSE(loginError()->isVisibleTo(&pane()));
}

struct LoginCase {
    const char* name;
    std::optional<QString> registerRefusal;
    std::optional<QString> unregisterRefusal;
    std::optional<bool> statusAfter;
    QStringList calls;
    bool checked;
    std::optional<QString> shownError;
};

void PrintTo(const LoginCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoginFallBack : public GeneralPaneTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginFallBack, ToggleEndsOnTheRealStateAndShowsTheLastOutcome)
{
    const LoginCase c = GetParam();
    loginItem.registerRefusal = c.registerRefusal;
    loginItem.unregisterRefusal = c.unregisterRefusal;
    loginItem.statusAfter = c.statusAfter;

    loginToggle()->click();

    EXPECT_EQ(loginItem.calls, c.calls);
    EXPECT_EQ(loginToggle()->isChecked(), c.checked);
    EXPECT_EQ(loginError()->isVisibleTo(&pane()), c.shownError.has_value());
    EXPECT_EQ(loginError()->text(), c.shownError.value_or(QString()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoginFallBack,
    ::testing::Values(
        LoginCase{"accepted", std::nullopt, std::nullopt, std::nullopt, {"register"}, true, std::nullopt},
        LoginCase{"refused, unregistering succeeds", QStringLiteral("Verweigert"), std::nullopt, std::nullopt,
                  {"register", "unregister"}, false, std::nullopt},
        LoginCase{"refused, unregistering refused as well", QStringLiteral("Verweigert"),
                  QStringLiteral("Auch verweigert"), std::nullopt, {"register", "unregister"}, false,
                  QStringLiteral("Auch verweigert")},
        LoginCase{"approval still required", std::nullopt, std::nullopt, false, {"register", "unregister"}, false,
                  std::nullopt}));

TEST_F(GeneralPaneTest, RefusedUnregistrationFallsBackToOnAndShowsTheSecondRefusal)
{
    loginItem.registerRefusal = QStringLiteral("Verweigert");
    loginItem.unregisterRefusal = QStringLiteral("Verweigert");
    loginItem.statusAfter = true;
    loginItem.enabled = true;
    loginToggle()->click(); // off

    EXPECT_EQ(loginItem.calls, (QStringList{"unregister", "register"}));
    EXPECT_TRUE(loginToggle()->isChecked());
    EXPECT_EQ(loginError()->text(), QStringLiteral("Verweigert"));
}

TEST_F(GeneralPaneTest, ErrorDisappearsAfterTheNextSuccessfulChange)
{
    loginItem.registerRefusal = QStringLiteral("Verweigert");
    loginItem.unregisterRefusal = QStringLiteral("Verweigert");
    loginToggle()->click();
    ASSERT_TRUE(loginError()->isVisibleTo(&pane()));

    loginItem.registerRefusal.reset();
    loginToggle()->click();
    EXPECT_TRUE(loginToggle()->isChecked());
    EXPECT_FALSE(loginError()->isVisibleTo(&pane()));
}

TEST_F(GeneralPaneTest, TogglesWriteTheirSettingAtOnceAndFollowIt)
{
    const struct {
        const char* text;
        const char* key;
        bool (AppSettings::*read)() const;
        void (AppSettings::*write)(bool);
    } toggles[]{
        {"Soundeffekte abspielen", "soundEffects", &AppSettings::soundEffects, &AppSettings::setSoundEffects},
        {"Text in Bildern erkennen", "recognizeText", &AppSettings::recognizeText, &AppSettings::setRecognizeText},
    };
    for (const auto& t : toggles) {
        QCheckBox* toggle = nullptr;
        for (QCheckBox* box : pane().findChildren<QCheckBox*>()) {
            if (box->text() == QString::fromUtf8(t.text))
                toggle = box;
        }
        ASSERT_NE(toggle, nullptr) << t.text;
        const bool before = (settings.*t.read)();
        EXPECT_EQ(toggle->isChecked(), before) << t.text;
        toggle->click();
        EXPECT_EQ((settings.*t.read)(), !before) << t.text;
        EXPECT_EQ(defaults.value(QString::fromLatin1(t.key)).toBool(), !before) << t.text;
        (settings.*t.write)(before);
        EXPECT_EQ(toggle->isChecked(), before) << t.text;
    }
}

} // namespace

// While recording is interrupted the tab says so, from the next tick on.
TEST_F(GeneralPaneTest, ShowsWhileRecordingIsInterrupted)
{
    auto* status = pane().findChild<StatusRow*>(QStringLiteral("recordingStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisibleTo(&pane()));
    refresh.start(10);
    pasteboard.interrupted = true;
    ASSERT_TRUE(spinUntil([&] { return status->isVisibleTo(&pane()); }, 2000));
    EXPECT_EQ(status->text(), QStringLiteral("Aufzeichnung unterbrochen"));
    pasteboard.interrupted = false;
    EXPECT_TRUE(spinUntil([&] { return !status->isVisibleTo(&pane()); }, 2000));
}

TEST_F(GeneralPaneTest, ManualBindingIsHiddenWhereTheServiceHoldsTheKey)
{
    auto* line = pane().findChild<QLineEdit*>(QStringLiteral("manualBinding"));
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisibleTo(&pane()));
}

TEST_F(GeneralPaneTest, ManualBindingLineFollowsTheShortcutAndIsCopied)
{
    hotKeyService.manual = true;
    auto* line = pane().findChild<QLineEdit*>(QStringLiteral("manualBinding"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisibleTo(&pane()));
    EXPECT_EQ(line->text(), QStringLiteral("bind Strg+Alt+AB04"));

    Shortcut other = settings.shortcut();
    other.key = KeyPosition{QStringLiteral("AB05")};
    settings.setShortcut(other);
    EXPECT_EQ(line->text(), QStringLiteral("bind Strg+Alt+AB05"));

    pane().findChild<QPushButton*>(QStringLiteral("copyManualBinding"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bind Strg+Alt+AB05"));
}

// sway's line is long; it must be read from its start ("bindsym …").
TEST_F(GeneralPaneTest, ManualBindingLineShowsItsStart)
{
    hotKeyService.manual = true;
    auto* line = pane().findChild<QLineEdit*>(QStringLiteral("manualBinding"));
    ASSERT_NE(line, nullptr);
    pane().show();
    QCoreApplication::processEvents();
    EXPECT_EQ(line->cursorPosition(), 0);
    EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()));
}

// Where the desktop lets Paxlet enter the binding itself, it does so only
// after the user agreed to what the question names, and says how it went.
TEST_F(GeneralPaneTest, EntersTheManualBindingOnlyWithConsent)
{
    hotKeyService.manual = true;
    auto* enter = pane().findChild<QCheckBox*>(QStringLiteral("enterManualBinding"));
    auto* result = pane().findChild<QLabel*>(QStringLiteral("manualBindingResult"));
    ASSERT_NE(enter, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(enter->isVisibleTo(&pane())) << "the desktop lets Paxlet enter nothing";

    hotKeyService.enterPlace = QStringLiteral("den Einstellungen");
    Shortcut other = settings.shortcut();
    other.key = KeyPosition{QStringLiteral("AB05")};
    settings.setShortcut(other);
    ASSERT_TRUE(enter->isVisibleTo(&pane()));

    const struct {
        const char* name;
        bool answer;
        std::optional<QString> error;
        QStringList entered;
        const char* result; // nothing shown when empty
    } cases[] = {
        {"declined", false, std::nullopt, {}, ""},
        {"agreed", true, std::nullopt, {QStringLiteral("Strg+Alt+AB05")}, "eingetragen"},
        {"agreed, the desktop refuses", true, QStringLiteral("Die Einstellungen fehlen."),
         {QStringLiteral("Strg+Alt+AB05")}, "Die Einstellungen fehlen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        hotKeyService.entered.clear();
        hotKeyService.hasEntry = false;
        enter->setChecked(false);
        hotKeyService.enterError = c.error;
        answer = c.answer;
        enter->click();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.first().message.contains(QStringLiteral("in den Einstellungen")));
        EXPECT_TRUE(asked.first().message.contains(QStringLiteral("„bind Strg+Alt+AB05“")));
        EXPECT_EQ(hotKeyService.entered, c.entered);
        EXPECT_EQ(enter->isChecked(), hotKeyService.hasEntry);
        EXPECT_EQ(result->isVisibleTo(&pane()), *c.result != 0);
        if (*c.result)
            EXPECT_TRUE(result->text().contains(QString::fromUtf8(c.result))) << result->text().toStdString();
    }
}

// Once entered, the toggle shows the entry; turned off, the entry goes
// without a question. An entry the user removed elsewhere shows as off.
TEST_F(GeneralPaneTest, TheEnteredBindingIsTurnedOffAgain)
{
    hotKeyService.manual = true;
    hotKeyService.enterPlace = QStringLiteral("den Einstellungen");
    hotKeyService.hasEntry = true;
    auto* enter = pane().findChild<QCheckBox*>(QStringLiteral("enterManualBinding"));
    auto* result = pane().findChild<QLabel*>(QStringLiteral("manualBindingResult"));
    ASSERT_NE(enter, nullptr);
    EXPECT_TRUE(enter->isChecked());

    enter->click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(hotKeyService.hasEntry);
    EXPECT_FALSE(enter->isChecked());
    EXPECT_TRUE(result->text().contains(QStringLiteral("entfernt")));

    hotKeyService.hasEntry = true;
    Shortcut other = settings.shortcut();
    other.key = KeyPosition{QStringLiteral("AB05")};
    settings.setShortcut(other);
    EXPECT_TRUE(enter->isChecked());
    hotKeyService.hasEntry = false;
    other.key = KeyPosition{QStringLiteral("AB06")};
    settings.setShortcut(other);
    EXPECT_FALSE(enter->isChecked());

    // Entered, then taken out in the desktop's settings while the pane shows.
    hotKeyService.hasEntry = true;
    pane().show();
    refresh.start(10);
    EXPECT_TRUE(spinUntil([&] { return enter->isChecked(); }, 2000));
    hotKeyService.hasEntry = false;
    EXPECT_TRUE(spinUntil([&] { return !enter->isChecked(); }, 2000));
}
