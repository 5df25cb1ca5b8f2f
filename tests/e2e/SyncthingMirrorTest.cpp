// Two computers, each a Syncthing instance with a Paxlet store on top,
// replicating one sync folder over 127.0.0.1. What Syncthing carries is
// sealed: no clip text can be found in either folder.
#include "support/MirrorComputer.h"
#include "support/StoreFixture.h"
#include "support/SyncthingPeer.h"

#include <QDirIterator>
#include <QTest>

namespace {

constexpr int startTimeoutMs = 30000;
constexpr int arrivalTimeoutMs = 40000;

// Every file below `folder`, Syncthing's own hidden ones included.
QByteArray filesBelow(const QString& folder)
{
    QByteArray all;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

TEST(SyncthingMirrorTest, ClipCapturedOnOneComputerAppearsOnTheOtherAndDeletionFollows)
{
    if (SyncthingPeer::executable().isEmpty())
        GTEST_SKIP() << "syncthing is not installed (scripts/install-deps.sh installs it)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    SyncthingPeer first(root.filePath(QStringLiteral("first-syncthing")));
    SyncthingPeer second(root.filePath(QStringLiteral("second-syncthing")));
    if (first.deviceId().isEmpty() || second.deviceId().isEmpty())
        GTEST_SKIP() << "syncthing could not generate its keys";
    if (!first.start(second, startTimeoutMs) || !second.start(first, startTimeoutMs))
        GTEST_SKIP() << "syncthing did not start: " << first.output().toStdString() << second.output().toStdString();

    FolderMirror::Options options;
    options.rescanMs = 500;
    options.debounceMs = 100;
    MirrorComputer a(root.filePath(QStringLiteral("first-store")), first.folder(), options);
    MirrorComputer b(root.filePath(QStringLiteral("second-store")), second.folder(), options);

    const ClipRef clip = StoreFixture::textClip(QStringLiteral("über Syncthing"));
    a.store->add(clip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.texts() == QStringList{QStringLiteral("über Syncthing")}; },
                                arrivalTimeoutMs))
        << "the clip did not arrive: " << second.output().toStdString();
    EXPECT_EQ(b.store->allItems().first()->id(), clip->id());
    EXPECT_GT(b.remoteChanges, 0);
    for (const QString& folder : {first.folder(), second.folder()}) {
        const QByteArray all = filesBelow(folder);
        EXPECT_TRUE(all.contains("\"sealed\":")) << folder.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("über Syncthing").toUtf8())) << folder.toStdString();
        EXPECT_FALSE(all.contains(clip->contentHash().toLatin1())) << folder.toStdString();
    }

    a.store->deleteItem(clip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.store->allItems().isEmpty(); }, arrivalTimeoutMs))
        << "the deletion did not arrive";
    EXPECT_TRUE(b.lastError() == std::nullopt);
}

} // namespace
