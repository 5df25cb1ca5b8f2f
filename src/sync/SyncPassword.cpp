#include "SyncPassword.h"

#include "FolderHandle.h"
#include "FolderKeyFile.h"
#include "KeyVault.h"
#include "StorageError.h"

#include <QFileInfo>

#include <sodium.h>

QString SyncPassword::wrongText()
{
    return QStringLiteral("Das Passwort passt nicht zu diesem Sync-Ordner.");
}

QString SyncPassword::missingText()
{
    return QStringLiteral("Für den Abgleich fehlt das Passwort.");
}

QString SyncPassword::vaultName(const QString& containerId)
{
    return QStringLiteral("sync-key-") + containerId;
}

SyncPassword::Result SyncPassword::enter(const QString& syncFolder, const QString& containerId,
                                         QByteArrayView password, bool renew, KeyVault& vault,
                                         const SyncKey::Limits& limits)
{
    Result result;
    if (!QFileInfo(syncFolder).isDir()) {
        result.outcome = Outcome::noFolder;
        result.message = QStringLiteral("Der Sync-Ordner „%1“ existiert nicht.").arg(syncFolder);
        return result;
    }
    try {
        bool replaced = false;
        const FolderHandle container = FolderHandle::openPath(syncFolder).ensureChild(containerId, &replaced);
        const std::optional<FolderKeyFile::Contents> contents = renew ? std::nullopt : FolderKeyFile::read(container);
        std::shared_ptr<const SyncKey> key =
            contents ? SyncKey::derive(password, contents->salt, contents->limits)
                     : SyncKey::derive(password, SyncKey::freshSalt(), limits);
        if (!key) {
            result.message = QStringLiteral("Für das Passwort reicht der Arbeitsspeicher nicht.");
            return result;
        }
        if (contents && !FolderKeyFile::matches(*contents, *key)) {
            result.outcome = Outcome::wrong;
            result.message = wrongText();
            return result;
        }
        if (!contents)
            FolderKeyFile::write(container, *key);
        QByteArray secret = key->secret();
        const bool kept = vault.store(vaultName(containerId), secret);
        sodium_memzero(secret.data(), size_t(secret.size()));
        if (!kept) {
            result.message = QStringLiteral("Der Schlüssel für den Abgleich konnte nicht gespeichert werden.");
            return result;
        }
        result.outcome = contents ? Outcome::accepted : Outcome::created;
        result.key = std::move(key);
    } catch (const StorageError& error) {
        result.message = error.description();
    }
    return result;
}

std::unique_ptr<SyncKey> SyncPassword::stored(KeyVault& vault, const QString& containerId)
{
    std::optional<QByteArray> secret = vault.load(vaultName(containerId));
    if (!secret)
        return nullptr;
    std::unique_ptr<SyncKey> key = SyncKey::fromSecret(*secret);
    sodium_memzero(secret->data(), size_t(secret->size()));
    return key;
}
