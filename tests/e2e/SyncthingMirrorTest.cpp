// Two computers, each a Syncthing instance with a Paxlet store on top,
// replicating one sync folder over 127.0.0.1.
#include "support/MirrorComputer.h"
#include "support/StoreFixture.h"
#include "support/SyncthingPeer.h"

#include <QTest>

namespace {

constexpr int startTimeoutMs = 30000;
constexpr int arrivalTimeoutMs = 40000;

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

    a.store->deleteItem(clip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.store->allItems().isEmpty(); }, arrivalTimeoutMs))
        << "the deletion did not arrive";
    EXPECT_TRUE(b.lastError() == std::nullopt);
}

} // namespace
