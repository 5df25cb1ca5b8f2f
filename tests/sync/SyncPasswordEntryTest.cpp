// The settings window enters the password while the keyring may be asking
// its user to unlock it: the answer comes later, and closing Paxlet
// meanwhile does not wait for the keyring.
#include "support/SlowKeyVault.h"

#include "SyncPasswordEntry.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString container = QStringLiteral("org.paxlet.Test");
const QString password = QStringLiteral("geheime Wolkenbrücke 17");

TEST(SyncPasswordEntryTest, KeyringAnsweringLateGetsTheKeyAndEndingDoesNotWait)
{
    QTemporaryDir folder;
    const auto keyring = std::make_shared<SlowKeyVault>(2500);
    {
        SyncPasswordEntry entry(keyring, container, SyncKey::Limits::lowest());
        std::optional<SyncPassword::Result> result;
        entry.enter(folder.path(), password, false, [&](const SyncPassword::Result& answer) { result = answer; });
        EXPECT_TRUE(entry.isBusy());
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
        EXPECT_EQ(result->outcome, SyncPassword::Outcome::created);
        EXPECT_EQ(result->keptAt, QStringLiteral("im Schlüsselbund"));
        EXPECT_TRUE(keyring->held(QStringLiteral("sync-key-") + container));
        EXPECT_FALSE(entry.isBusy());
    }

    bool called = false;
    QElapsedTimer took;
    took.start();
    {
        SyncPasswordEntry entry(std::make_shared<SlowKeyVault>(2500), container, SyncKey::Limits::lowest());
        entry.enter(folder.path(), password, false, [&](const SyncPassword::Result&) { called = true; });
    }
    EXPECT_LT(took.elapsed(), 1000) << "ending waited for the keyring";
    QTest::qWait(3500);
    EXPECT_FALSE(called);
}

} // namespace
