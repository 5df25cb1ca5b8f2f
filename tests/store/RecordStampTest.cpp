#include "ClipStore.h"

#include "support/StoreFixture.h"
#include "support/StoreLock.h"
#include "support/SyncCountingVfs.h"

#include <sqlite3.h>

namespace {

class RecordStampTest : public StoreFixture {
protected:
    RemoteChange remoteClip(const QString& text, qint64 modifiedAtMs, const QString& device = otherDevice(),
                            const std::optional<QUuid>& board = std::nullopt, const QUuid& id = QUuid::createUuid())
    {
        auto clip = std::make_shared<ClipItem>(id, now);
        clip->setText(text);
        clip->setContentHash(ContentHash::compute(QStringLiteral("text"), text.toUtf8()));
        return {RecordType::clip, id, {modifiedAtMs, device}, clip, board, nullptr};
    }

    RemoteChange remoteBoard(const QUuid& id, const QString& name, qint64 modifiedAtMs)
    {
        auto board = std::make_shared<Pinboard>(id, now);
        board->setName(name);
        return {RecordType::pinboard, id, {modifiedAtMs, otherDevice()}, nullptr, std::nullopt, board};
    }

    static RemoteChange deletion(RecordType type, const QUuid& id, qint64 modifiedAtMs)
    {
        return {type, id, {modifiedAtMs, otherDevice()}, nullptr, std::nullopt, nullptr};
    }

    static QString otherDevice() { return QStringLiteral("00000000-0000-4000-8000-000000000001"); }
    qint64 nowMs() const { return now.toMSecsSinceEpoch(); }
};

TEST_F(RecordStampTest, StoreMadeBeforeStampsIsOpenedAndEverythingCountsAsChangedHere)
{
    store.reset();
    QFile::remove(storePath());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE ClipItem (id TEXT NOT NULL, createdAt INTEGER NOT NULL, kindRaw TEXT NOT NULL DEFAULT "
                 "'text', text TEXT, rtfData INTEGER, imageData INTEGER, imageWidth INTEGER NOT NULL DEFAULT 0, "
                 "imageHeight INTEGER NOT NULL DEFAULT 0, filePaths TEXT NOT NULL DEFAULT '[]', sourceBundleID TEXT, "
                 "sourceAppName TEXT, contentHash TEXT NOT NULL DEFAULT '', pinboard TEXT);"
                 "CREATE TABLE Pinboard (id TEXT NOT NULL, name TEXT NOT NULL DEFAULT '', colorHex TEXT NOT NULL "
                 "DEFAULT '#8E8E93', createdAt INTEGER NOT NULL);"
                 "CREATE TABLE ExternalData (key INTEGER PRIMARY KEY, bytes BLOB NOT NULL);"
                 "INSERT INTO Pinboard VALUES ('8b6f7d1e-1111-4c8e-9a53-3f2b6a4d0c11', 'Alt', '#FF5F57', 1);"
                 "INSERT INTO ClipItem (id, createdAt, text, pinboard) VALUES "
                 "('8b6f7d1e-2222-4c8e-9a53-3f2b6a4d0c11', 2, 'old', '8b6f7d1e-1111-4c8e-9a53-3f2b6a4d0c11');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    reopen();
    EXPECT_FALSE(QUuid(store->deviceId()).isNull());
    EXPECT_EQ(QUuid(store->deviceId()).toString(QUuid::WithoutBraces), store->deviceId());
    const QList<LocalChange> changes = store->localChangesSince(0);
    ASSERT_EQ(changes.size(), 2);
    for (const LocalChange& change : changes) {
        EXPECT_FALSE(change.isDeletion());
        EXPECT_EQ(change.stamp, (RecordStamp{nowMs(), store->deviceId()}));
    }
    EXPECT_EQ(texts(), QStringList{QStringLiteral("old")});
    EXPECT_EQ(store->allItems().first()->pinboard()->name(), QStringLiteral("Alt"));

    const QString device = store->deviceId();
    reopen();
    EXPECT_EQ(store->deviceId(), device);
    EXPECT_EQ(store->localChangesSince(0).size(), 2);
}

TEST_F(RecordStampTest, LocalChangesAreStampedLaterThanWhatTheyReplace)
{
    const RemoteChange future = remoteClip(QStringLiteral("from the future"), nowMs() + 3600000);
    ASSERT_EQ(store->applyRemote({future}, {}), 1);
    EXPECT_TRUE(store->localChangesSince(0).isEmpty()); // imported, not changed here

    QSignalSpy local(store.get(), &ClipStore::localChangesCommitted);
    store->updateText(store->allItems().first(), QStringLiteral("edited"));
    EXPECT_EQ(local.count(), 1);
    const QList<LocalChange> changes = store->localChangesSince(0);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().stamp, (RecordStamp{nowMs() + 3600001, store->deviceId()}));
    EXPECT_EQ(changes.first().sequence, store->localSequence());

    store->deleteItem(store->allItems().first());
    const QList<LocalChange> deletion = store->localChangesSince(changes.first().sequence);
    ASSERT_EQ(deletion.size(), 1);
    EXPECT_TRUE(deletion.first().isDeletion());
}

TEST_F(RecordStampTest, LastWriterWinsTiesGoToTheGreaterDevice)
{
    struct Row {
        const char* name;
        qint64 offsetMs;
        QString device;
        bool applied;
    };
    const Row rows[] = {
        {"older", -1, otherDevice(), false},
        {"same stamp", 0, otherDevice(), false},
        {"same time, smaller device", 0, QStringLiteral("00000000-0000-4000-8000-000000000000"), false},
        {"same time, greater device", 0, QStringLiteral("00000000-0000-4000-8000-000000000002"), true},
        {"newer", 1, otherDevice(), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QUuid id = QUuid::createUuid();
        ASSERT_EQ(store->applyRemote({remoteClip(QStringLiteral("first"), nowMs(), otherDevice(), std::nullopt, id)}, {}), 1);
        QSignalSpy changed(store.get(), &ClipStore::clipStoreChanged);
        const auto result = store->applyRemote(
            {remoteClip(QStringLiteral("second"), nowMs() + row.offsetMs, row.device, std::nullopt, id)}, {});
        EXPECT_EQ(result, row.applied ? 1 : 0);
        EXPECT_EQ(changed.count(), row.applied ? 1 : 0);
        EXPECT_EQ(store->allItems().first()->text(), row.applied ? QStringLiteral("second") : QStringLiteral("first"));
        store->applyRemote({deletion(RecordType::clip, id, nowMs() + 10)}, {});
        EXPECT_TRUE(store->allItems().isEmpty());
        // A deletion is remembered: an older upsert never brings the clip back.
        EXPECT_EQ(store->applyRemote({remoteClip(QStringLiteral("late"), nowMs() + 5, otherDevice(), std::nullopt, id)}, {}), 0);
        EXPECT_TRUE(store->allItems().isEmpty());
    }
}

TEST_F(RecordStampTest, StateIsCommittedWithTheChanges)
{
    store->applyRemote({remoteClip(QStringLiteral("a"), nowMs())}, {{QStringLiteral("position/x"), QStringLiteral("1:s:10")}});
    store->applyRemote({}, {{QStringLiteral("position/y"), QStringLiteral("2:j:0")}});
    reopen();
    EXPECT_EQ(store->mirrorState(QStringLiteral("position/x")), QStringLiteral("1:s:10"));
    EXPECT_EQ(store->mirrorState(QStringLiteral("position/y")), QStringLiteral("2:j:0"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("a")});
}

// Remote changes can be read again from the other computers' files, local
// ones cannot: only commits that hold local changes wait for the disk.
TEST_F(RecordStampTest, OnlyCommitsHoldingLocalChangesWaitForTheDisk)
{
    SyncCountingVfs disk;
    reopen();
    // A new log's header goes to the disk once, whoever writes first.
    ASSERT_EQ(store->applyRemote({remoteClip(QStringLiteral("zuerst"), nowMs())}, {}), 1);
    int syncs = disk.logSyncs();
    ASSERT_EQ(store->applyRemote({remoteClip(QStringLiteral("von drüben"), nowMs())},
                                 {{QStringLiteral("position/x"), QStringLiteral("1:s:10")}}),
              1);
    EXPECT_EQ(disk.logSyncs(), syncs) << "an import waited for the disk";

    addText(QStringLiteral("hier kopiert"));
    EXPECT_GT(disk.logSyncs(), syncs) << "a local change did not wait for the disk";
    syncs = disk.logSyncs();

    // A local change whose save met a lock goes with the next import, which
    // then waits for the disk before announcing it to the mirror.
    QSignalSpy announced(store.get(), &ClipStore::localChangesCommitted);
    {
        StoreLock lock(storePath(), StoreLock::Kind::writing);
        addText(QStringLiteral("während gesperrt"));
    }
    EXPECT_EQ(announced.count(), 0);
    ASSERT_EQ(store->applyRemote({remoteClip(QStringLiteral("noch einer"), nowMs())}, {}), 1);
    EXPECT_GT(disk.logSyncs(), syncs) << "a local change went with an import that did not wait for the disk";
    EXPECT_EQ(announced.count(), 1);

    reopen();
    EXPECT_EQ(texts().size(), 5);
    EXPECT_EQ(store->mirrorState(QStringLiteral("position/x")), QStringLiteral("1:s:10"));
}

// A clip can arrive before the board it is pinned to (written by a third
// computer, read first): it waits for the board, across restarts, and is
// kept by pruning meanwhile.
TEST_F(RecordStampTest, ClipPinnedToAnUnknownBoardIsPinnedWhenTheBoardArrives)
{
    const QUuid boardId = QUuid::createUuid();
    const QDateTime captured = now.addDays(-40);
    RemoteChange early = remoteClip(QStringLiteral("early"), nowMs(), otherDevice(), boardId);
    early.clip->setCreatedAt(captured);
    ASSERT_EQ(store->applyRemote({early}, {}), 1);
    EXPECT_FALSE(store->allItems().first()->pinboard());
    EXPECT_EQ(store->allItems().first()->pinboardId(), boardId);
    reopen();
    store->applyRetention(Retention::month);
    store->clearHistory();
    ASSERT_EQ(texts(), QStringList{QStringLiteral("early")});

    store->applyRemote({remoteBoard(boardId, QStringLiteral("Später"), nowMs())}, {});
    EXPECT_EQ(store->allItems().first()->pinboard()->name(), QStringLiteral("Später"));
    EXPECT_TRUE(store->localChangesSince(0).isEmpty());
    reopen();
    EXPECT_EQ(store->allItems().first()->pinboard()->name(), QStringLiteral("Später"));

    // The board is deleted elsewhere: its clips stay, unpinned, and a clip
    // that still names it afterwards is not held for it.
    store->applyRemote({deletion(RecordType::pinboard, boardId, nowMs() + 1),
                        remoteClip(QStringLiteral("named a gone board"), nowMs() + 1, otherDevice(), boardId)},
                       {});
    EXPECT_TRUE(store->pinboards().isEmpty());
    for (const ClipRef& clip : store->allItems()) {
        EXPECT_FALSE(clip->pinboard());
        EXPECT_TRUE(clip->pinboardId().isNull());
    }
    EXPECT_TRUE(store->localChangesSince(0).isEmpty());
    store->applyRetention(Retention::month);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("named a gone board")});
}

} // namespace
