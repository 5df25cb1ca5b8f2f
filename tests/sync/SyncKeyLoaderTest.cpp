// The sync key is read at launch from a keyring that may first ask its
// user to unlock it: the main thread goes on meanwhile, and quitting does
// not wait for the keyring.
#include "support/MirrorComputer.h"
#include "support/SlowKeyVault.h"

#include "SyncKeyLoader.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString container = QStringLiteral("org.paxlet.Test");

TEST(SyncKeyLoaderTest, KeyComesLaterWhileTheMainThreadGoesOn)
{
    const auto keyring = std::make_shared<SlowKeyVault>(1500);
    keyring->put(QStringLiteral("sync-key-") + container, MirrorComputer::testKey()->secret());
    SyncKeyLoader loader(keyring, container);
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(50);
    std::optional<std::shared_ptr<const SyncKey>> answer;
    QElapsedTimer took;
    took.start();
    loader.load([&](std::shared_ptr<const SyncKey> key) { answer = std::move(key); });
    EXPECT_LT(took.elapsed(), 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    ASSERT_NE(*answer, nullptr);
    EXPECT_EQ((*answer)->check(), MirrorComputer::testKey()->check());
    EXPECT_GE(ticks, 10) << "the main thread waited for the keyring";
}

TEST(SyncKeyLoaderTest, NoKeyKeptOrLoaderGoneBeforeTheAnswer)
{
    const auto keyring = std::make_shared<SlowKeyVault>(300);
    std::optional<std::shared_ptr<const SyncKey>> answer;
    SyncKeyLoader loader(keyring, container);
    loader.load([&](std::shared_ptr<const SyncKey> key) { answer = std::move(key); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    EXPECT_EQ(*answer, nullptr);

    bool called = false;
    QElapsedTimer took;
    took.start();
    {
        SyncKeyLoader gone(std::make_shared<SlowKeyVault>(1000), container);
        gone.load([&](std::shared_ptr<const SyncKey>) { called = true; });
    }
    EXPECT_LT(took.elapsed(), 500) << "ending waited for the keyring";
    QTest::qWait(1500);
    EXPECT_FALSE(called);
}

} // namespace
