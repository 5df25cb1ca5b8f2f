#include "KeyFileVault.h"
#include "SecretServiceVault.h"

#include "support/PrivateSessionBus.h"
#include "support/SlowKeyVault.h"

#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

TEST(KeyFileVaultTest, SecretsAreTheUsersAloneAndLinksAreNotFollowed)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("config/Paxlet"));
    KeyFileVault vault(folder);
    EXPECT_FALSE(vault.load(QStringLiteral("sync-key")));
    const QByteArray secret("\x01\x00\xffkey bytes", 12);
    ASSERT_TRUE(vault.store(QStringLiteral("sync-key"), secret));
    EXPECT_EQ(vault.load(QStringLiteral("sync-key")), secret);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(QDir(folder).filePath(QStringLiteral("sync-key.key"))), 0600u);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // Whatever stands in place of the file is not read through.
    const QString other = root.filePath(QStringLiteral("elsewhere.key"));
    QFile::copy(QDir(folder).filePath(QStringLiteral("sync-key.key")), other);
    ASSERT_TRUE(QFile::link(other, QDir(folder).filePath(QStringLiteral("linked.key"))));
    EXPECT_FALSE(vault.load(QStringLiteral("linked")));
    vault.remove(QStringLiteral("sync-key"));
    EXPECT_FALSE(vault.load(QStringLiteral("sync-key")));
}

// No Secret Service on the bus, or one that never answers: the secret goes
// to the file, and no call waits for the service beyond the time limit.
TEST(SecretServiceVaultTest, WithoutAnAnsweringServiceTheFileIsUsedAndNothingHangs)
{
    PrivateSessionBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "dbus-daemon did not start";
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Paxlet"));
    const QByteArray secret("sealing key");
    {
        SecretServiceVault vault(folder, nullptr, 2000);
        ASSERT_TRUE(vault.store(QStringLiteral("sync-key"), secret));
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("sync-key.key"))));
        // The user is told that the key lies in a file, and which.
        const QString place = vault.placeOf(QStringLiteral("sync-key"));
        EXPECT_TRUE(place.startsWith(QStringLiteral("in der Datei „"))) << place.toStdString();
        EXPECT_TRUE(place.contains(QStringLiteral("sync-key.key"))) << place.toStdString();
        EXPECT_TRUE(place.contains(QStringLiteral("kein Schlüsselbund"))) << place.toStdString();
        EXPECT_EQ(vault.load(QStringLiteral("sync-key")), secret);
    }
    // This process takes the service's name and never gets to answer: the
    // main thread is busy waiting for the vault.
    QDBusConnection connection = QDBusConnection::sessionBus();
    ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.secrets")));
    QObject service; // calls to it are handled on the main thread
    ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/secrets"), &service,
                                          QDBusConnection::ExportAllContents | QDBusConnection::ExportChildObjects));
    SecretServiceVault hanging(folder, nullptr, 300);
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(hanging.load(QStringLiteral("sync-key")), secret);
    EXPECT_TRUE(hanging.store(QStringLiteral("other-key"), secret));
    EXPECT_LT(took.elapsed(), 10000) << "a call waited for the service (D-Bus gives up after 25 s)";
    EXPECT_EQ(KeyFileVault(folder).load(QStringLiteral("other-key")), secret);
}

// A locked keyring asks its user for its password before it answers: the
// vault waits for it rather than writing the key to a file, and a key that
// went to a file earlier is moved into the keyring as soon as it answers.
TEST(SecretServiceVaultTest, KeyringAnsweringLateGetsTheKeyAndTheFileGoes)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Paxlet"));
    const QString file = QDir(folder).filePath(QStringLiteral("sync-key.key"));
    const QByteArray secret("sealing key");
    const auto keyring = std::make_shared<SlowKeyVault>(2500);
    SecretServiceVault vault(folder, keyring);
    ASSERT_TRUE(vault.store(QStringLiteral("sync-key"), secret));
    EXPECT_EQ(keyring->held(QStringLiteral("sync-key")), secret);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(vault.placeOf(QStringLiteral("sync-key")), QStringLiteral("im Schlüsselbund"));

    // Kept in a file by a session in which no keyring answered.
    const QByteArray older("older key");
    ASSERT_TRUE(KeyFileVault(folder).store(QStringLiteral("moved-key"), older));
    const QString place = vault.placeOf(QStringLiteral("moved-key"));
    EXPECT_TRUE(place.contains(QStringLiteral("moved-key.key"))) << place.toStdString();
    EXPECT_TRUE(place.contains(QStringLiteral("kein Schlüsselbund"))) << place.toStdString();
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(vault.load(QStringLiteral("moved-key")), older);
    EXPECT_LT(took.elapsed(), 2500) << "the key in the file is there at once";
    const QString moved = QDir(folder).filePath(QStringLiteral("moved-key.key"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(moved); }, 10000));
    EXPECT_EQ(keyring->held(QStringLiteral("moved-key")), older);
    EXPECT_EQ(vault.load(QStringLiteral("moved-key")), older);
}

} // namespace
