#include "SyncController.h"

#include "support/FakeMirror.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

class SyncControllerTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        defaults = std::make_unique<QSettings>(folder.filePath(QStringLiteral("defaults.conf")), QSettings::IniFormat);
    }

    std::unique_ptr<SyncController> started(bool availableInBuild, bool active)
    {
        auto controller = std::make_unique<SyncController>(availableInBuild, defaults.get());
        controller->setActiveAtLaunch(active);
        controller->setMirror(&mirror);
        controller->start(store.get());
        return controller;
    }

    void event(bool finished, bool succeeded, std::optional<QString> error = std::nullopt)
    {
        emit mirror.mirroringEvent(finished, succeeded, error);
        QCoreApplication::processEvents();
    }

    FakeMirror mirror;
    std::unique_ptr<QSettings> defaults;
};

} // namespace

TEST(SyncStatusTest, TextsSymbolsAndTints)
{
    using C = SyncStatus::Case;
    using T = SyncStatus::Tint;
    struct Row {
        SyncStatus status;
        const char* text;
        const char* symbol;
        T tint;
    };
    const Row rows[] = {
        {C::unavailableInBuild, "In dieser Version nicht verfügbar", "icloud.slash", T::secondary},
        {C::off, "Aus", "icloud.slash", T::secondary},
        {C::noAccount, "Sync-Ordner nicht gefunden", "exclamationmark.icloud.fill", T::orange},
        {C::folderNotWritable, "Sync-Ordner nicht beschreibbar", "exclamationmark.icloud.fill", T::orange},
        {C::active, "Aktiv", "checkmark.icloud.fill", T::green},
        {C::syncing, "Wird abgeglichen …", "arrow.triangle.2.circlepath.icloud", T::blue},
        {SyncStatus::error("Ordner fehlt"), "Fehler: Ordner fehlt", "exclamationmark.icloud.fill", T::orange},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.status.text(), QString::fromUtf8(row.text));
        EXPECT_EQ(row.status.symbolName(), QLatin1String(row.symbol));
        EXPECT_EQ(row.status.tint(), row.tint);
    }
    EXPECT_NE(SyncStatus::error("a"), SyncStatus::error("b"));
    EXPECT_EQ(SyncStatus::error("a"), SyncStatus::error("a"));
}

TEST_F(SyncControllerTest, InactiveRunsNeverAskOrListen)
{
    struct Row {
        bool available;
        bool active;
        SyncStatus::Case expected;
    };
    for (const Row& row : {Row{false, true, SyncStatus::Case::unavailableInBuild},
                           Row{false, false, SyncStatus::Case::unavailableInBuild},
                           Row{true, false, SyncStatus::Case::off}}) {
        const auto controller = started(row.available, row.active);
        EXPECT_EQ(controller->status().kind(), row.expected);
        EXPECT_TRUE(mirror.pendingAnswers.isEmpty());
        event(false, false);
        EXPECT_EQ(controller->status().kind(), row.expected);
    }
}

TEST_F(SyncControllerTest, ActiveBeforeAccountAnswerThenNoAccount)
{
    const auto controller = started(true, true);
    EXPECT_EQ(controller->status().kind(), SyncStatus::Case::active);
    event(false, false); // handled: the account counts as available until told otherwise
    EXPECT_EQ(controller->status().kind(), SyncStatus::Case::syncing);

    mirror.answerAccount(false);
    EXPECT_EQ(controller->status().kind(), SyncStatus::Case::noAccount);
    EXPECT_FALSE(controller->accountAvailable());
    event(true, true); // ignored without an account
    EXPECT_EQ(controller->status().kind(), SyncStatus::Case::noAccount);
    EXPECT_FALSE(controller->lastSync());

    emit mirror.accountChanged();
    QCoreApplication::processEvents();
    mirror.answerAccount(true);
    EXPECT_EQ(controller->status().kind(), SyncStatus::Case::active);
}

TEST_F(SyncControllerTest, AFolderThatExistsButRefusesWritingIsToldApart)
{
    ASSERT_TRUE(QDir::home().mkpath(QStringLiteral("Sync")));
    const auto controller = started(true, true);
    mirror.answerAccount(false);
    EXPECT_EQ(controller->status().kind(), SyncStatus::Case::folderNotWritable);
    emit mirror.accountChanged();
    QCoreApplication::processEvents();
    mirror.answerAccount(true);
    EXPECT_EQ(controller->status().kind(), SyncStatus::Case::active);
}

TEST_F(SyncControllerTest, AvailableAccountLeavesErrorAndSyncingAlone)
{
    const auto controller = started(true, true);
    mirror.answerAccount(true);
    event(true, false, QStringLiteral("Netz weg"));
    EXPECT_EQ(controller->status(), SyncStatus::error(QStringLiteral("Netz weg")));
    emit mirror.accountChanged();
    QCoreApplication::processEvents();
    mirror.answerAccount(true);
    EXPECT_EQ(controller->status(), SyncStatus::error(QStringLiteral("Netz weg")));

    event(false, false);
    mirror.answerAccount(true);
    EXPECT_EQ(controller->status().kind(), SyncStatus::Case::syncing);
}

// The mirror comes once the keyring gave the key, which may take long:
// until then the status says that it is being worked on, and the mirror is
// listened to from when it comes.
TEST_F(SyncControllerTest, MirrorComingAfterTheStartIsListenedTo)
{
    SyncController controller(true, defaults.get());
    controller.setActiveAtLaunch(true);
    controller.start(store.get());
    EXPECT_EQ(controller.status().kind(), SyncStatus::Case::syncing);
    EXPECT_TRUE(controller.accountAvailable());

    controller.setMirror(&mirror);
    EXPECT_EQ(controller.status().kind(), SyncStatus::Case::active);
    ASSERT_EQ(mirror.pendingAnswers.size(), 1);
    mirror.answerAccount(true);
    event(true, true);
    EXPECT_EQ(controller.lastSync(), now);
}

TEST_F(SyncControllerTest, OnlySuccessfulEndSetsAndStoresLastSync)
{
    const auto controller = started(true, true);
    event(true, false);
    EXPECT_EQ(controller->status().kind(), SyncStatus::Case::active);
    EXPECT_FALSE(controller->lastSync());

    event(true, true);
    EXPECT_EQ(controller->lastSync(), now);
    SyncController reloaded(true, defaults.get());
    EXPECT_EQ(reloaded.lastSync(), now);
}

TEST_F(SyncControllerTest, StoredLastSyncThatIsNoDateIsIgnored)
{
    defaults->setValue(QStringLiteral("lastSyncDate"), QStringLiteral("gestern"));
    SyncController controller(true, defaults.get());
    EXPECT_FALSE(controller.lastSync());
}

TEST_F(SyncControllerTest, BurstOfRemoteChangesGivesOneSweep)
{
    const auto controller = started(true, true);
    // Two clips with one hash, as an import can leave them.
    addText(QStringLiteral("a"), 10);
    addText(QStringLiteral("b"))->setContentHash(store->allItems().last()->contentHash());
    store->save();
    QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i) {
        emit mirror.remoteChange();
        QTest::qWait(500);
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(changed.wait(3000));
    EXPECT_GE(clock.elapsed(), 1000 + SyncController::dedupeDelayMs - 50);
    QTest::qWait(300);
    // One save from the sweep, one announcement after it.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(store->allItems().size(), 1);
}

TEST(SyncRelaunchTest, PathIsAnArgumentNeverCommandText)
{
    const QString path = QStringLiteral("/opt/x\"; rm -rf ~; \"/paxlet");
    const QStringList command = SyncController::relaunchCommand(path);
    EXPECT_EQ(command, (QStringList{"/bin/sh", "-c", "sleep 1; exec \"$0\"", path}));
}
