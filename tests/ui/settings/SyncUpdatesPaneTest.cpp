#include "SyncPane.h"
#include "UpdatesPane.h"

#include "DateTemplate.h"
#include "SettingsSchema.h"
#include "StatusRow.h"
#include "SyncPasswordDialog.h"
#include "SyncPasswordEntry.h"
#include "support/FakeKeyVault.h"
#include "support/FakeMirror.h"
#include "support/SettingsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct RestartCase {
    bool availableInBuild;
    bool syncEnabled;
    bool activeAtLaunch;
    bool folderChanged;
    bool restart;
};

void PrintTo(const RestartCase& c, std::ostream* out)
{
    *out << "available " << c.availableInBuild << ", enabled " << c.syncEnabled << ", active at launch "
         << c.activeAtLaunch << ", folder changed " << c.folderChanged;
}

class RestartCondition : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartCondition, OnlyAChangeAgainstTheLaunchDecisionOfAMirroringBuild)
{
    const RestartCase c = GetParam();
    EXPECT_EQ(SyncPane::needsRestart(c.availableInBuild, c.syncEnabled, c.activeAtLaunch, c.folderChanged),
              c.restart);
}

INSTANTIATE_TEST_SUITE_P(Table, RestartCondition,
                         ::testing::Values(RestartCase{true, true, false, false, true},
                                           RestartCase{true, false, true, false, true},
                                           RestartCase{true, true, true, false, false},
                                           RestartCase{true, false, false, false, false},
                                           RestartCase{true, true, true, true, true},
                                           RestartCase{true, false, false, true, false},
                                           RestartCase{true, true, false, true, true},
                                           RestartCase{false, true, false, false, false},
                                           RestartCase{false, true, true, true, false},
                                           RestartCase{false, false, true, false, false}));

class SyncPaneTest : public SettingsFixture {
protected:
    QCheckBox* toggle(SyncPane& pane) { return pane.findChild<QCheckBox*>(QStringLiteral("syncEnabled")); }
    QPushButton* restart(SyncPane& pane) { return pane.findChild<QPushButton*>(QStringLiteral("restart")); }
};

TEST_F(SyncPaneTest, TogglingAgainstTheLaunchStateOffersARestartAndTogglingBackHidesIt)
{
    SyncPane pane(settings, sync, browser);
    int relaunches = 0;
    pane.relaunch = [&] { ++relaunches; };
    EXPECT_FALSE(restart(pane)->isVisibleTo(&pane));

    const int heightBefore = pane.sizeHint().height();
    toggle(pane)->click();
    EXPECT_TRUE(settings.syncEnabled());
    EXPECT_TRUE(restart(pane)->isVisibleTo(&pane));
    EXPECT_GT(pane.sizeHint().height(), heightBefore);
    restart(pane)->click();
    EXPECT_EQ(relaunches, 1);

    toggle(pane)->click();
    EXPECT_FALSE(restart(pane)->isVisibleTo(&pane));
    EXPECT_EQ(pane.sizeHint().height(), heightBefore);
}

TEST_F(SyncPaneTest, FolderRowShowsTheFolderAndStoresTheChosenOne)
{
    sync.setActiveAtLaunch(true);
    settings.setSyncEnabled(true);
    SyncPane pane(settings, sync, browser);
    auto* folder = pane.findChild<QLabel*>(QStringLiteral("syncFolder"));
    auto* choose = pane.findChild<QPushButton*>(QStringLiteral("chooseFolder"));
    EXPECT_EQ(folder->text(), QStringLiteral("~/Sync"));
    EXPECT_FALSE(restart(pane)->isVisibleTo(&pane));

    QString offered;
    pane.chooseFolder = [&](const QString& current) {
        offered = current;
        return QString();
    };
    choose->click();
    EXPECT_EQ(offered, QDir::home().filePath(QStringLiteral("Sync")));
    EXPECT_EQ(settings.syncFolder(), offered) << "cancelling keeps the folder";

    pane.chooseFolder = [](const QString&) { return QStringLiteral("/srv/geteilt/../nextcloud/"); };
    choose->click();
    EXPECT_EQ(settings.syncFolder(), QStringLiteral("/srv/nextcloud"));
    EXPECT_EQ(folder->text(), QStringLiteral("/srv/nextcloud"));
    EXPECT_TRUE(restart(pane)->isVisibleTo(&pane)) << "the mirror took its folder at launch";
}

TEST(SyncPaneFolder, HomeIsWrittenAsTilde)
{
    const QString home = QDir::homePath();
    EXPECT_EQ(SyncPane::shownFolder(home + QStringLiteral("/Sync")), QStringLiteral("~/Sync"));
    EXPECT_EQ(SyncPane::shownFolder(home), QStringLiteral("~"));
    EXPECT_EQ(SyncPane::shownFolder(home + QStringLiteral("er/Sync")), home + QStringLiteral("er/Sync"));
    EXPECT_EQ(SyncPane::shownFolder(QStringLiteral("/media/usb/Sync")), QStringLiteral("/media/usb/Sync"));
}

TEST_F(SyncPaneTest, BuildWithoutMirroringDisablesTheToggleAndNeverOffersARestart)
{
    SyncController unavailable(false, &defaults);
    settings.setSyncEnabled(true);
    SyncPane pane(settings, unavailable, browser);
    EXPECT_FALSE(toggle(pane)->isEnabled());
    EXPECT_FALSE(restart(pane)->isVisibleTo(&pane));
}

TEST_F(SyncPaneTest, StatusAndLastSyncFollowTheController)
{
    SyncPane pane(settings, sync, browser);
    auto* status = pane.findChild<StatusRow*>(QStringLiteral("syncStatus"));
    auto* lastSync = pane.findChild<QLabel*>(QStringLiteral("lastSync"));
    EXPECT_EQ(status->text(), sync.status().text());
    EXPECT_EQ(status->symbolName(), sync.status().symbolName());
    EXPECT_EQ(lastSync->text(), QStringLiteral("Noch nie"));
}

// Turning mirroring on asks for the password; the first computer sets it,
// a further one must enter the same, and a wrong one is said so in German.
TEST_F(SyncPaneTest, PasswordIsAskedForWhenMirroringIsTurnedOnAndCheckedAgainstTheFolder)
{
    QTemporaryDir folder;
    settings.setSyncFolder(folder.path());
    const auto vault = std::make_shared<FakeKeyVault>();
    SyncPasswordEntry entry(vault, QStringLiteral("org.paxlet.Test"), SyncKey::Limits::lowest());
    sync.setPasswordEntry(&entry);
    SyncPane pane(settings, sync, browser);
    auto* button = pane.findChild<QPushButton*>(QStringLiteral("password"));
    auto* state = pane.findChild<QLabel*>(QStringLiteral("passwordState"));
    ASSERT_TRUE(button->isVisibleTo(&pane));
    EXPECT_EQ(button->text(), QStringLiteral("Passwort festlegen …"));
    QList<SyncPasswordDialog::Mode> asked;
    QString answer = QStringLiteral("geheime Wolkenbrücke 17");
    pane.askPassword = [&](SyncPasswordDialog::Mode mode) -> std::optional<QString> {
        asked.append(mode);
        return answer;
    };

    toggle(pane)->click();
    ASSERT_EQ(asked, QList<SyncPasswordDialog::Mode>{SyncPasswordDialog::Mode::create});
    EXPECT_FALSE(button->isEnabled()); // the key is being derived
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }, 10000));
    EXPECT_EQ(state->text(), QStringLiteral("Das Passwort ist gespeichert. Der Schlüssel liegt im Schlüsselbund."));
    EXPECT_EQ(vault->secrets.size(), 1);
    EXPECT_TRUE(restart(pane)->isVisibleTo(&pane));

    // Like a further computer: the folder has a key file now.
    vault->secrets.clear();
    SyncPane further(settings, sync, browser);
    further.askPassword = pane.askPassword;
    auto* furtherButton = further.findChild<QPushButton*>(QStringLiteral("password"));
    EXPECT_EQ(furtherButton->text(), QStringLiteral("Passwort eingeben …"));
    answer = QStringLiteral("falsch");
    furtherButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return furtherButton->isEnabled(); }, 10000));
    EXPECT_EQ(asked.last(), SyncPasswordDialog::Mode::enter);
    EXPECT_EQ(further.findChild<QLabel*>(QStringLiteral("passwordState"))->text(),
              QStringLiteral("Das Passwort passt nicht zu diesem Sync-Ordner."));
    EXPECT_TRUE(vault->secrets.isEmpty());
    answer = QStringLiteral("geheime Wolkenbrücke 17");
    furtherButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return furtherButton->isEnabled(); }, 10000));
    EXPECT_EQ(vault->secrets.size(), 1);
    sync.setPasswordEntry(nullptr);
}

// A computer whose key does not fit the folder (the password was changed on
// another computer, or it never had the right one) offers to enter the
// password; one that mirrors, or fails for another reason, to change it.
TEST_F(SyncPaneTest, ComputerBehindAPasswordChangeOffersToEnterTheNewOne)
{
    QTemporaryDir folder;
    settings.setSyncFolder(folder.path());
    const auto vault = std::make_shared<FakeKeyVault>();
    const QString container = QStringLiteral("org.paxlet.Test");
    ASSERT_EQ(SyncPassword::enter(folder.path(), container, "geheime Wolkenbrücke 17", false, *vault,
                                  SyncKey::Limits::lowest())
                  .outcome,
              SyncPassword::Outcome::created);
    SyncPasswordEntry entry(vault, container, SyncKey::Limits::lowest());
    FakeMirror mirror;
    sync.setPasswordEntry(&entry);
    sync.setActiveAtLaunch(true);
    sync.setMirror(&mirror);
    sync.start(nullptr);
    SyncPane pane(settings, sync, browser);
    auto* button = pane.findChild<QPushButton*>(QStringLiteral("password"));
    const struct {
        std::optional<QString> error;
        const char* offered;
    } rows[] = {
        {std::nullopt, "Passwort ändern …"},
        {SyncPassword::behindText(), "Passwort eingeben …"},
        {SyncPassword::wrongText(), "Passwort eingeben …"},
        {QStringLiteral("Der Abgleichsordner ist nicht beschreibbar."), "Passwort ändern …"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.offered);
        emit mirror.mirroringEvent(true, !row.error, row.error);
        QCoreApplication::processEvents();
        EXPECT_EQ(button->text(), QString::fromUtf8(row.offered));
    }
    sync.setPasswordEntry(nullptr);
}

TEST(SyncPasswordDialogTest, TwiceWhereItIsSetOnceWhereItIsEntered)
{
    SyncPasswordDialog create(SyncPasswordDialog::Mode::create);
    auto* password = create.findChild<QLineEdit*>(QStringLiteral("password"));
    auto* repeat = create.findChild<QLineEdit*>(QStringLiteral("repeat"));
    auto* accept = create.findChild<QPushButton*>(QStringLiteral("accept"));
    auto* mismatch = create.findChild<QLabel*>(QStringLiteral("mismatch"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(accept->isEnabled());
    password->setText(QStringLiteral("geheime Wolkenbrücke 17"));
    repeat->setText(QStringLiteral("geheix"));
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_TRUE(mismatch->isVisibleTo(&create));
    repeat->setText(QStringLiteral("geheime Wolkenbrücke 17"));
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_FALSE(mismatch->isVisibleTo(&create));
    EXPECT_TRUE(create.findChild<QLabel*>(QStringLiteral("explanation"))->text().contains(
        QStringLiteral("nicht wiederherstellen")));

    SyncPasswordDialog enter(SyncPasswordDialog::Mode::enter);
    EXPECT_FALSE(enter.findChild<QLineEdit*>(QStringLiteral("repeat"))->isVisibleTo(&enter));
    enter.findChild<QLineEdit*>(QStringLiteral("password"))->setText(QStringLiteral("geheime Wolkenbrücke 17"));
    EXPECT_TRUE(enter.findChild<QPushButton*>(QStringLiteral("accept"))->isEnabled());
    EXPECT_EQ(enter.password(), QStringLiteral("geheime Wolkenbrücke 17"));
}

struct IntervalCase {
    double stored;
    const char* shown;
};

void PrintTo(const IntervalCase& c, std::ostream* out)
{
    *out << c.stored;
}

class IntervalMenu : public SettingsFixture, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalMenu, ShowsTheMatchingEntryElseDailyWithoutChangingTheStoredInterval)
{
    const IntervalCase c = GetParam();
    updates.setCheckInterval(c.stored);
    UpdatesPane pane(updates, browser);
    auto* menu = pane.findChild<QComboBox*>(QStringLiteral("interval"));
    EXPECT_EQ(menu->currentText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(updates.checkInterval(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Table, IntervalMenu,
                         ::testing::Values(IntervalCase{3600, "Stündlich"}, IntervalCase{86'400, "Täglich"},
                                           IntervalCase{604'800, "Wöchentlich"},
                                           IntervalCase{2'629'800, "Monatlich"}, IntervalCase{43'200, "Täglich"},
                                           IntervalCase{0, "Täglich"}, IntervalCase{3600.5, "Täglich"}));

class UpdatesPaneTest : public SettingsFixture {};

TEST_F(UpdatesPaneTest, BuildWithoutFeedPointsToThePackageManagerInsteadOfGreyControls)
{
    UpdateController packaged{defaults,
                              [](UpdatePresentationDelegate&, UpdaterSettings&) {
                                  auto framework = std::make_unique<FakeUpdateFramework>();
                                  framework->configured = false;
                                  return framework;
                              },
                              activation};
    UpdatesPane pane(packaged, browser);
    EXPECT_FALSE(pane.findChild<QComboBox*>(QStringLiteral("interval")));
    EXPECT_FALSE(pane.findChild<QPushButton*>(QStringLiteral("checkNow")));
    EXPECT_FALSE(pane.findChild<QCheckBox*>(QStringLiteral("automaticallyChecks")));
    EXPECT_TRUE(pane.findChild<QLabel*>(QStringLiteral("version")));
    QStringList texts;
    for (const QLabel* label : pane.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Updates erhältst du über die Paketverwaltung deines Systems.")))
        << texts.join(u'|').toStdString();
}

TEST_F(UpdatesPaneTest, ChoosingAnIntervalWritesItsSeconds)
{
    updates.setAutomaticallyChecks(true);
    UpdatesPane pane(updates, browser);
    auto* menu = pane.findChild<QComboBox*>(QStringLiteral("interval"));
    EXPECT_EQ(menu->width(), 300);
    emit menu->activated(2);
    EXPECT_EQ(updates.checkInterval(), 604'800);
    EXPECT_EQ(SettingsFile(defaults).read(SettingsSchema::updateCheckInterval), 604'800);
}

TEST_F(UpdatesPaneTest, AutomaticChecksOffDisablesMenuAndDownloadsButKeepsTheirValues)
{
    updates.setAutomaticallyChecks(true);
    updates.setAutomaticallyDownloads(true);
    UpdatesPane pane(updates, browser);
    auto* checks = pane.findChild<QCheckBox*>(QStringLiteral("automaticallyChecks"));
    auto* downloads = pane.findChild<QCheckBox*>(QStringLiteral("automaticallyDownloads"));
    auto* menu = pane.findChild<QComboBox*>(QStringLiteral("interval"));
    EXPECT_TRUE(downloads->isEnabled());

    checks->click();
    EXPECT_FALSE(updates.automaticallyChecks());
    EXPECT_FALSE(downloads->isEnabled());
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_TRUE(downloads->isChecked());
    EXPECT_TRUE(updates.automaticallyDownloads());
}

TEST_F(UpdatesPaneTest, CheckButtonFollowsTheFrameworkAndStartsACheck)
{
    UpdatesPane pane(updates, browser);
    auto* check = pane.findChild<QPushButton*>(QStringLiteral("checkNow"));
    EXPECT_FALSE(check->isEnabled());
    framework->announceCanCheck(true);
    ASSERT_TRUE(check->isEnabled());
    check->click();
    EXPECT_EQ(framework->checks, 1);
    EXPECT_EQ(activation.count, 1);
}

TEST_F(UpdatesPaneTest, LastCheckReadsNeverUntilTheFirstCheck)
{
    UpdatesPane pane(updates, browser);
    auto* lastCheck = pane.findChild<QLabel*>(QStringLiteral("lastCheck"));
    EXPECT_EQ(lastCheck->text(), QStringLiteral("Noch nie"));
    framework->announceLastCheck(QDateTime(QDate(2026, 3, 15), QTime(14, 5, 9)));
    EXPECT_TRUE(lastCheck->text().contains(QStringLiteral("März"))) << lastCheck->text().toStdString();
    EXPECT_TRUE(lastCheck->text().contains(QStringLiteral("14:05:09"))) << lastCheck->text().toStdString();
}

TEST(UpdatesPaneVersion, JoinsShortVersionAndBuildWithQuestionMarksForMissingParts)
{
    EXPECT_EQ(UpdatesPane::version(QStringLiteral("1.2.0"), QStringLiteral("42")), QStringLiteral("1.2.0 (42)"));
    EXPECT_EQ(UpdatesPane::version(QString(), QStringLiteral("42")), QStringLiteral("? (42)"));
    EXPECT_EQ(UpdatesPane::version(QStringLiteral("1.2.0"), QString()), QStringLiteral("1.2.0 (?)"));
}

TEST(DateTemplate, FormatsTheListedFieldsInTheLocale)
{
    const QDateTime date(QDate(2026, 3, 5), QTime(9, 7, 3));
    EXPECT_EQ(DateTemplate::format(date, false, "de_DE"), QStringLiteral("5. März 2026 um 09:07"));
    EXPECT_EQ(DateTemplate::format(date, true, "de_DE"), QStringLiteral("5. März 2026 um 09:07:03"));
    EXPECT_TRUE(DateTemplate::format(date, false, "en_US").contains(QStringLiteral("AM")));
}

} // namespace
