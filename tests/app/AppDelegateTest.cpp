#include "AppDelegate.h"

#include "AppSettings.h"
#include "ClipStore.h"
#include "DataPaths.h"
#include "HotKeyManager.h"
#include "ImageTextRecognition.h"
#include "KeyFileVault.h"
#include "SettingsWindowController.h"
#include "SyncController.h"
#include "SyncPassword.h"
#include "SystemLog.h"
#include "ClipboardMonitor.h"
#include "X11Desktop.h"
#include "support/CompiledKeyboardLayout.h"
#include "support/FakeCompositor.h"
#include "support/FakePointerWatch.h"
#include "support/FakeWindowApps.h"
#include "support/FakeFrontmostApp.h"
#include "support/FakeHotKeyService.h"
#include "support/FakeKeyboardSynth.h"
#include "support/FakeNotifier.h"
#include "support/FakePasteboard.h"
#include "support/FakeUpdateFramework.h"
#include "support/FakeWindowFocus.h"
#include "support/StoreFixture.h"
#include "support/StoreLock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>

namespace {

// Delegates as the application makes them, over the user's settings file
// in the test's home and the X11 backend (without an X server here). The
// first launch opens the settings window, whose updates pane asks the
// update controller; that runs over a framework that only holds values.
class AppDelegateTest : public ::testing::Test {
protected:
    AppDelegate* makeDelegate(DesktopBackend desktop = X11Desktop::create())
    {
        delegate = std::make_unique<AppDelegate>(
            *defaults, std::move(desktop),
            [](UpdatePresentationDelegate&, UpdaterSettings&) { return std::make_unique<FakeUpdateFramework>(); });
        return delegate.get();
    }

    // A backend of fakes, which the test reaches through the pointers.
    DesktopBackend fakeDesktop()
    {
        DesktopBackend desktop;
        pasteboard = new FakePasteboard;
        hotKeys = new FakeHotKeyService;
        notifier = new FakeNotifier;
        desktop.pasteboard.reset(pasteboard);
        desktop.hotKeys.reset(hotKeys);
        desktop.notifier.reset(notifier);
        desktop.keyboard = std::make_unique<FakeKeyboardSynth>();
        desktop.windows = std::make_unique<FakeWindowFocus>();
        desktop.frontmost = std::make_unique<FakeFrontmostApp>();
        desktop.pointer = std::make_unique<FakePointerWatch>();
        desktop.windowApps = std::make_unique<FakeWindowApps>();
        desktop.compositor = std::make_unique<FakeCompositor>();
        desktop.keyboardLayout = std::make_unique<CompiledKeyboardLayout>();
        return desktop;
    }

    FakePasteboard* pasteboard = nullptr;
    FakeHotKeyService* hotKeys = nullptr;
    FakeNotifier* notifier = nullptr;
    std::unique_ptr<QSettings> defaults = SettingsFile::openUsersFile();
    // The settings as an earlier run left them.
    AppSettings stored{defaults.get()};
    std::unique_ptr<AppDelegate> delegate;
};

} // namespace

TEST_F(AppDelegateTest, MirrorsOnlyWhenBuildAndSettingAllowIt)
{
    EXPECT_EQ(AppDelegate::cloudContainer(true, true), QStringLiteral("org.paxlet.Paxlet"));
    EXPECT_FALSE(AppDelegate::cloudContainer(true, false));
    EXPECT_FALSE(AppDelegate::cloudContainer(false, true));
    EXPECT_FALSE(AppDelegate::cloudContainer(false, false));
}

TEST_F(AppDelegateTest, LaunchOpensStoreAndPrunesByTheSetting)
{
    stored.setRetention(Retention::day);
    {
        ClipStore store;
        ClipRef old = StoreFixture::textClip(QStringLiteral("two days old"));
        old->setCreatedAt(QDateTime::currentDateTimeUtc().addDays(-2));
        store.add(old);
        store.add(StoreFixture::textClip(QStringLiteral("fresh")));
    }
    ASSERT_TRUE(makeDelegate()->applicationDidFinishLaunching());
    const QList<ClipRef> items = delegate->store()->allItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first()->text(), QStringLiteral("fresh"));
}

TEST_F(AppDelegateTest, UnusableStoreIsReportedAndLeftAlone)
{
    QDir().mkpath(DataPaths::storeFolder());
    const QString path = QDir(DataPaths::storeFolder()).filePath(QStringLiteral("Paxlet.store"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'g'));
    file.close();

    QString shownText;
    QTimer::singleShot(0, [&] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr);
        shownText = alert->text() + QLatin1Char('|') + alert->informativeText();
        alert->accept();
    });
    EXPECT_FALSE(makeDelegate()->applicationDidFinishLaunching());
    EXPECT_TRUE(shownText.startsWith(QStringLiteral("Die Datenbank konnte nicht geöffnet werden.|")));
    EXPECT_TRUE(shownText.contains(QStringLiteral("keine Paxlet-Datenbank")));
    EXPECT_EQ(delegate->store(), nullptr);
    QFile again(path);
    again.open(QIODevice::ReadOnly);
    EXPECT_EQ(again.readAll(), QByteArray(4096, 'g'));
}

// A store another program holds locked at launch: its own alert, never the
// damaged one, asked again for every try; "Beenden" ends the launch,
// "Erneut versuchen" once the lock is gone opens the store.
TEST_F(AppDelegateTest, StoreHeldByAnotherProgramAsksToTryAgain)
{
    {
        ClipStore store;
        store.add(StoreFixture::textClip(QStringLiteral("kept")));
    }
    const QString path = QDir(DataPaths::storeFolder()).filePath(QStringLiteral("Paxlet.store"));
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "Erneut versuchen" : "Beenden");
        StoreLock lock(path, StoreLock::Kind::exclusive);
        QStringList shown;
        std::function<void()> answer = [&] {
            auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(alert, nullptr);
            shown.append(alert->text() + QLatin1Char('|') + alert->informativeText());
            QStringList titles;
            QAbstractButton* chosen = nullptr;
            for (QAbstractButton* button : alert->buttons()) {
                titles.append(button->text());
                if (button->text() == (retry ? QStringLiteral("Erneut versuchen") : QStringLiteral("Beenden")))
                    chosen = button;
            }
            EXPECT_EQ(titles.size(), 2);
            EXPECT_TRUE(titles.contains(QStringLiteral("Erneut versuchen")));
            EXPECT_EQ(alert->defaultButton()->text(), QStringLiteral("Erneut versuchen"));
            ASSERT_NE(chosen, nullptr);
            if (shown.size() == 1 && retry)
                QTimer::singleShot(0, answer); // still locked: asked again
            else
                lock.release();
            chosen->click();
        };
        QTimer::singleShot(0, answer);
        EXPECT_EQ(makeDelegate()->build(), retry);
        ASSERT_EQ(shown.size(), retry ? 2 : 1);
        for (const QString& text : std::as_const(shown)) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt.|")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("„%1“ wird gerade").arg(path))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("beschädigt"))) << text.toStdString();
        }
        if (retry) {
            ASSERT_NE(delegate->store(), nullptr);
            EXPECT_EQ(delegate->store()->allItems().size(), 1);
        } else {
            EXPECT_EQ(delegate->store(), nullptr);
        }
        delegate.reset();
    }
}

TEST_F(AppDelegateTest, MirroringOnWritesThisComputersFolderInTheSyncFolder)
{
    QTemporaryDir sync;
    stored.setSyncEnabled(true);
    stored.setSyncFolder(sync.path());
    KeyFileVault vault(DataPaths::configFolder()); // where no Secret Service runs
    ASSERT_EQ(SyncPassword::enter(sync.path(), QStringLiteral("org.paxlet.Paxlet"), "geheime Wolkenbrücke 17", false, vault,
                                  SyncKey::Limits::lowest())
                  .outcome,
              SyncPassword::Outcome::created);
    ASSERT_TRUE(makeDelegate()->applicationDidFinishLaunching());
    delegate->store()->add(StoreFixture::textClip(QStringLiteral("mirrored")));
    const QString own = QDir(sync.path()).filePath(QStringLiteral("org.paxlet.Paxlet/") + delegate->store()->deviceId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QDir(own).entryList({QStringLiteral("*.jsonl")}).isEmpty(); }, 5000));
    EXPECT_EQ(delegate->sync().status().kind(), SyncStatus::Case::active);
    EXPECT_TRUE(delegate->sync().accountAvailable());
}

TEST_F(AppDelegateTest, MirroringWithoutPasswordWritesNothingAndSaysWhy)
{
    QTemporaryDir sync;
    stored.setSyncEnabled(true);
    stored.setSyncFolder(sync.path());
    ASSERT_TRUE(makeDelegate()->applicationDidFinishLaunching());
    delegate->store()->add(StoreFixture::textClip(QStringLiteral("not mirrored")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return delegate->sync().status().kind() == SyncStatus::Case::error; }, 5000));
    EXPECT_EQ(delegate->sync().status().text(), QStringLiteral("Fehler: Für den Abgleich fehlt das Passwort."));
    EXPECT_TRUE(QDir(sync.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(AppDelegateTest, HotKeyIsRegisteredAtLaunchAndAgainOnlyForADifferentShortcut)
{
    // Without an X server every registration is refused, and each refusal
    // writes one log line: the lines count the registrations.
    QStringList lines;
    SystemLog::setSink([&](const QString& line) { lines.append(line); });
    ASSERT_TRUE(makeDelegate()->applicationDidFinishLaunching());
    AppSettings& settings = delegate->settings();
    const auto registrations = [&] { return lines.filter(QStringLiteral("Tastenkürzel")).size(); };
    EXPECT_EQ(registrations(), 1);
    EXPECT_EQ(delegate->hotKeys().current(), settings.shortcut());

    settings.setShortcut(settings.shortcut());
    EXPECT_EQ(registrations(), 1) << "the same shortcut again";

    const Shortcut other{KeyPosition{QStringLiteral("AB05")}, Qt::MetaModifier | Qt::ControlModifier,
                         QStringLiteral("Super+Strg+B")};
    settings.setShortcut(other);
    EXPECT_EQ(registrations(), 2);
    EXPECT_EQ(delegate->hotKeys().current(), other);
    settings.setShortcut(other);
    EXPECT_EQ(registrations(), 2);
    SystemLog::setSink({});
}

struct ClearCase {
    const char* what;
    bool clear;
    QStringList remaining;
};

void PrintTo(const ClearCase& c, std::ostream* out)
{
    *out << c.what;
}

class ClearHistory : public AppDelegateTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearHistory, AsksFirstAndKeepsPinnedClips)
{
    ASSERT_TRUE(makeDelegate()->applicationDidFinishLaunching());
    ClipStore& store = *delegate->store();
    ClipRef pinned = StoreFixture::textClip(QStringLiteral("angeheftet"));
    store.add(pinned);
    pinned->setPinboard(store.createPinboard(QStringLiteral("Arbeit")));
    store.save();
    store.add(StoreFixture::textClip(QStringLiteral("lose")));

    QString question;
    QTimer::singleShot(0, [&] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr);
        question = alert->text() + QLatin1Char('|') + alert->informativeText();
        const QString answer = GetParam().clear ? QStringLiteral("Leeren") : QStringLiteral("Abbrechen");
        for (QAbstractButton* button : alert->buttons()) {
            if (button->text() == answer)
                button->click();
        }
    });
    delegate->confirmClearHistory();
    EXPECT_EQ(question, QStringLiteral("Verlauf leeren?|Alle nicht angehefteten Einträge werden gelöscht. "
                                       "Das lässt sich nicht rückgängig machen."));
    QStringList texts;
    for (const ClipRef& clip : store.allItems())
        texts.append(clip->text().value_or(QString()));
    EXPECT_EQ(texts, GetParam().remaining);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearHistory,
                         ::testing::Values(ClearCase{"Abbrechen", false, {QStringLiteral("lose"), QStringLiteral("angeheftet")}},
                                           ClearCase{"Leeren", true, {QStringLiteral("angeheftet")}}));

TEST_F(AppDelegateTest, SettingsWindowOpensOnTheFirstLaunchOnly)
{
    AppDelegate* first = makeDelegate();
    ASSERT_TRUE(first->applicationDidFinishLaunching());
    ASSERT_NE(first->settingsWindow(), nullptr);
    EXPECT_TRUE(first->settingsWindow()->window()->isVisible());
    EXPECT_EQ(defaults->value(QStringLiteral("didLaunchBefore")).toString(), QStringLiteral("true"));
    first->shutdown();
    delegate.reset();

    AppDelegate* second = makeDelegate();
    ASSERT_TRUE(second->applicationDidFinishLaunching());
    EXPECT_EQ(second->settingsWindow(), nullptr);
    second->showSettings();
    ASSERT_NE(second->settingsWindow(), nullptr);
    EXPECT_TRUE(second->settingsWindow()->window()->isVisible());
}

TEST_F(AppDelegateTest, WithoutATrayTheFirstLaunchSaysOnceHowToReachTheSettings)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the test runs without a tray host";
    ASSERT_TRUE(makeDelegate(fakeDesktop())->applicationDidFinishLaunching());
    ASSERT_EQ(notifier->sent.size(), 1);
    EXPECT_EQ(notifier->sent[0].first, QStringLiteral("Paxlet läuft ohne Symbol in der Leiste"));
    EXPECT_TRUE(notifier->sent[0].second.contains(QStringLiteral("Strg+Alt+V")));
    EXPECT_TRUE(notifier->sent[0].second.contains(QStringLiteral("paxlet --settings")));
    delegate->shutdown();
    delegate.reset();

    ASSERT_TRUE(makeDelegate(fakeDesktop())->applicationDidFinishLaunching());
    EXPECT_TRUE(notifier->sent.isEmpty());
}

// Text recognition runs from the launch while the setting is on, follows
// the setting and stops with the shutdown.
TEST_F(AppDelegateTest, RecognitionFollowsTheSettingFromTheLaunch)
{
    stored.setRecognizeText(false);
    ASSERT_TRUE(makeDelegate(fakeDesktop())->applicationDidFinishLaunching());
    ImageTextRecognition* recognition = delegate->recognition();
    ASSERT_NE(recognition, nullptr);
    EXPECT_FALSE(recognition->isEnabled());
    delegate->settings().setRecognizeText(true);
    EXPECT_TRUE(recognition->isEnabled());
    delegate->shutdown();
    EXPECT_FALSE(recognition->isEnabled());
}

TEST_F(AppDelegateTest, ShutdownStopsRecordingWritesWhatIsPendingAndReleasesTheHotKey)
{
    stored.setRetention(Retention::unlimited);
    ASSERT_TRUE(makeDelegate(fakeDesktop())->applicationDidFinishLaunching());
    EXPECT_TRUE(hotKeys->held);

    pasteboard->copy({{}, QStringLiteral("vorher"), {}, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->store()->allItems().size() == 1; }, 5000));
    const ClipRef recorded = delegate->store()->allItems().first();
    recorded->setPinboard(delegate->store()->createPinboard(QStringLiteral("Arbeit")));

    delegate->shutdown();
    EXPECT_FALSE(hotKeys->held);
    pasteboard->copy({{}, QStringLiteral("nachher"), {}, {}});
    QTest::qWait(3 * ClipboardMonitor::pollIntervalMs);
    EXPECT_EQ(delegate->store()->allItems().size(), 1) << "nothing is recorded after shutdown";
    delegate.reset();

    ClipStore reopened;
    const QList<ClipRef> items = reopened.allItems();
    ASSERT_EQ(items.size(), 1);
    ASSERT_NE(items.first()->pinboard(), nullptr) << "the pending pin was written";
    EXPECT_EQ(items.first()->pinboard()->name(), QStringLiteral("Arbeit"));
}
