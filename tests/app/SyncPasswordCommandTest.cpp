#include "SyncPasswordCommand.h"

#include "support/FakeKeyVault.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// `paxlet --set-sync-password` as scripts use it: the first line of
// standard input, the line feed (or CR LF) not part of the password.
TEST(SyncPasswordCommandTest, FirstLineOfStandardInputSetsOrChecksThePassword)
{
    QTemporaryDir sync;
    FakeKeyVault vault;
    const QByteArray tooLong(SyncPasswordCommand::maxPasswordBytes + 1, 'p');
    const struct {
        QByteArray input;
        int exitCode;
        const char* messageStart;
        int keysKept;
    } rows[] = {
        {"", 1, "Auf der Standardeingabe steht kein Passwort.", 0},
        {"\n", 1, "Auf der Standardeingabe steht kein Passwort.", 0},
        {tooLong + "\n", 1, "Das Passwort ist zu lang", 0},
        {"geheim\n", 1, "Das Passwort ist zu kurz", 0},
        {"geheimgeheim1234\n", 1, "Das Passwort ist zu leicht zu erraten", 0},
        {"geheime Wolkenbrücke 17\r\n", 0, "Das Passwort für den Abgleich ist festgelegt.", 1},
        {"falsch\n", 1, "Das Passwort passt nicht zu diesem Sync-Ordner.", 1},
        {"geheime Wolkenbrücke 17", 0, "Das Passwort passt zum Sync-Ordner.", 1},
        {"geheime Wolkenbrücke 17\nmore lines\n", 0, "Das Passwort passt zum Sync-Ordner.", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.input.left(20).toStdString());
        QByteArray input = row.input;
        QBuffer buffer(&input);
        buffer.open(QIODevice::ReadOnly);
        const SyncPasswordCommand::Outcome outcome = SyncPasswordCommand::run(
            buffer, sync.path(), QStringLiteral("org.paxlet.Test"), vault, SyncKey::Limits::lowest());
        EXPECT_EQ(outcome.exitCode, row.exitCode);
        EXPECT_TRUE(outcome.message.startsWith(QString::fromUtf8(row.messageStart))) << outcome.message.toStdString();
        EXPECT_FALSE(outcome.message.contains(QLatin1String("geheim")));
        if (row.exitCode == 0) // the user learns where the key is kept
            EXPECT_TRUE(outcome.message.endsWith(QStringLiteral(" Der Schlüssel liegt im Schlüsselbund.")))
                << outcome.message.toStdString();
        EXPECT_EQ(vault.secrets.size(), row.keysKept);
    }
    const SyncPasswordCommand::Outcome noFolder = [&] {
        QByteArray input("geheime Wolkenbrücke 17\n");
        QBuffer buffer(&input);
        buffer.open(QIODevice::ReadOnly);
        return SyncPasswordCommand::run(buffer, sync.filePath(QStringLiteral("nicht da")),
                                        QStringLiteral("org.paxlet.Test"), vault, SyncKey::Limits::lowest());
    }();
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_TRUE(noFolder.message.startsWith(QStringLiteral("Der Sync-Ordner")));
}

} // namespace
