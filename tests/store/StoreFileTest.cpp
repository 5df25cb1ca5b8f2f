#include "ClipStore.h"
#include "StorageError.h"

#include "support/StoreFixture.h"
#include "support/StoreLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace {

QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A store with some clips, closed and checkpointed so the whole database is
// in the main file.
QByteArray storeFileWithClips(const QString& folder, int count)
{
    {
        ClipStore store(std::nullopt, folder);
        for (int i = 0; i < count; ++i)
            store.add(StoreFixture::textClip(QString(2000, QChar('a' + i % 26)) + QString::number(i)));
    }
    sqlite3* db = nullptr;
    const QString path = QDir(folder).filePath(QStringLiteral("Paxlet.store"));
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(StoreFileTest, FolderAndFileAreReadableByTheUserAlone)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("deep/Paxlet"));
    ClipStore store(std::nullopt, folder);
    store.add(StoreFixture::textClip(QStringLiteral("x")));
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0);
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(name)).permissions() & 0x0077, 0) << name.toStdString();
}

TEST(StoreFileTest, UnusableFilesAreRefusedAndLeftUntouched)
{
    QTemporaryDir source;
    const QByteArray good = storeFileWithClips(source.path(), 40);
    ASSERT_GT(good.size(), 8192);

    QByteArray foreignDb;
    {
        QTemporaryDir other;
        const QString path = other.filePath(QStringLiteral("x.db"));
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('hi')", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        foreignDb = file.readAll();
    }
    QByteArray damaged = good;
    for (int i = 4096; i < damaged.size(); i += 7)
        damaged[i] = char(i * 31);

    struct Row {
        const char* name;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"garbage", QByteArray(5000, '\x5a')},
        {"truncated", good.left(good.size() / 2)},
        {"cut inside a page", good.left(good.size() - 100)},
        {"header only", good.left(100)},
        {"garbage after the header", damaged},
        {"another program's database", foreignDb},
    };
    for (const Row& row : rows) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Paxlet.store"));
        writeFile(path, row.bytes);
        const QByteArray before = fileDigest(path);
        EXPECT_THROW(
            {
                try {
                    ClipStore store(std::nullopt, folder.path());
                    store.allItems();
                } catch (const StorageError& error) {
                    EXPECT_FALSE(error.description().isEmpty());
                    throw;
                }
            },
            StorageError)
            << row.name;
        EXPECT_EQ(fileDigest(path), before) << row.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Paxlet.store"}) << row.name;
    }
}

TEST(StoreFileTest, DirectoryOrReadOnlyFileIsRefused)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Paxlet.store"));
    QDir().mkpath(path);
    EXPECT_THROW(ClipStore(std::nullopt, folder.path()), StorageError);

    QTemporaryDir second;
    storeFileWithClips(second.path(), 2);
    const QString file = second.filePath(QStringLiteral("Paxlet.store"));
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    if (QFileInfo(file).isWritable())
        GTEST_SKIP() << "running as root: permissions do not stop writing";
    EXPECT_THROW(ClipStore(std::nullopt, second.path()), StorageError);
}

TEST(StoreFileTest, FolderThatCannotBeCreatedIsReported)
{
    QTemporaryDir root;
    writeFile(root.filePath(QStringLiteral("file")), "x");
    EXPECT_THROW(ClipStore(std::nullopt, root.filePath(QStringLiteral("file/Paxlet"))), StorageError);
}

TEST(StoreFileTest, ClipSurvivesKillRightAfterAdd)
{
    QTemporaryDir folder;
    QProcess writer;
    writer.start(QStringLiteral(STORE_WRITER_PATH), {folder.path(), QStringLiteral("kept after kill")});
    ASSERT_TRUE(writer.waitForFinished(20000));
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);

    ClipStore store(std::nullopt, folder.path());
    const QList<ClipRef> items = store.allItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first()->text(), QStringLiteral("kept after kill"));
}

TEST(StoreFileTest, LockHeldPastTheBoundIsReportedAsBusyNotDamaged)
{
    QTemporaryDir folder;
    {
        ClipStore store(std::nullopt, folder.path());
        store.add(StoreFixture::textClip(QStringLiteral("kept")));
    }
    const QString path = folder.filePath(QStringLiteral("Paxlet.store"));
    const QByteArray before = fileDigest(path);
    StoreLock lock(path, StoreLock::Kind::exclusive);
    try {
        ClipStore store(std::nullopt, folder.path());
        FAIL() << "opened a store another program holds";
    } catch (const StoreBusyError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("Die Datei „%1“ wird gerade von einem anderen Programm benutzt.").arg(path));
    }
    EXPECT_EQ(fileDigest(path), before);

    lock.release();
    ClipStore store(std::nullopt, folder.path());
    EXPECT_EQ(store.allItems().size(), 1);
}

TEST(StoreFileTest, LockReleasedWithinTheBoundIsWaitedOut)
{
    QTemporaryDir folder;
    {
        ClipStore store(std::nullopt, folder.path());
        store.add(StoreFixture::textClip(QStringLiteral("kept")));
    }
    StoreLock lock(folder.filePath(QStringLiteral("Paxlet.store")), StoreLock::Kind::exclusive);
    std::thread release([&lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ClipStore::openBusyBoundMs / 4));
        lock.release();
    });
    try {
        ClipStore store(std::nullopt, folder.path());
        EXPECT_EQ(store.allItems().size(), 1);
    } catch (const StorageError& error) {
        ADD_FAILURE() << error.description().toStdString();
    }
    release.join();
}

// Another program that opens the file, reads and closes it again every 2 ms,
// as an indexer or a backup tool might, while the store is created and
// reopened.
TEST(StoreFileTest, ReaderEveryTwoMillisecondsNeverFailsOpening)
{
    QTemporaryDir root;
    std::atomic<bool> done = false;
    std::atomic<QString*> watched = nullptr;
    std::thread reader([&] {
        while (!done) {
            if (QString* path = watched.load()) {
                sqlite3* db = nullptr;
                if (sqlite3_open_v2(path->toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
                    sqlite3_exec(db, "SELECT count(*) FROM ClipItem", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    constexpr int stores = 30;
    QStringList paths;
    for (int i = 0; i < stores; ++i)
        paths.append(root.filePath(QStringLiteral("store%1/Paxlet.store").arg(i)));
    for (int i = 0; i < stores; ++i) {
        watched = &paths[i];
        const QString folder = QFileInfo(paths[i]).path();
        try {
            for (int launch = 0; launch < 2; ++launch) {
                ClipStore store(std::nullopt, folder);
                store.add(StoreFixture::textClip(QStringLiteral("launch %1").arg(launch)));
                EXPECT_EQ(store.allItems().size(), launch + 1);
            }
        } catch (const StorageError& error) {
            ADD_FAILURE() << "store " << i << ": " << error.description().toStdString();
        }
    }
    done = true;
    reader.join();
}
