#include "SyncPassword.h"

#include "FolderHandle.h"
#include "FolderKeyFile.h"
#include "KeyVault.h"
#include "PasswordStrength.h"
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

QString SyncPassword::behindText()
{
    return QStringLiteral("Das Passwort dieses Sync-Ordners wurde geändert (oder seine Schlüsseldatei fehlt); "
                          "dieser Computer gleicht erst wieder ab, wenn hier das aktuelle Passwort eingegeben ist.");
}

bool SyncPassword::asksForPassword(const QString& error)
{
    return error == wrongText() || error == missingText() || error == behindText();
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
        if (!contents) {
            QString text = QString::fromUtf8(password);
            std::optional<QString> weakness = PasswordStrength::weakness(text);
            sodium_memzero(text.data(), size_t(text.size()) * sizeof(QChar));
            if (weakness) {
                result.outcome = Outcome::weak;
                result.message = std::move(*weakness);
                return result;
            }
        }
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
        result.keptAt = vault.placeOf(vaultName(containerId));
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
