#pragma once

#include "SyncKey.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

class KeyVault;

// The sync password of one sync folder: turned into the sync key with the
// salt and limits of the folder's key file (FolderKeyFile), checked against
// it, and the key (never the password) kept in the desktop's key vault.
class SyncPassword {
public:
    enum class Outcome {
        accepted,      // the folder's key file confirmed the password
        created,       // no key file yet (or a new password): written now
        wrong,         // the password does not fit the folder's key file
        weak,          // a new password that a guesser finds quickly (PasswordStrength)
        noFolder,      // the sync folder does not exist
        failed,        // the key file or the vault could not be written
    };

    struct Result {
        Outcome outcome = Outcome::failed;
        std::shared_ptr<const SyncKey> key; // set when accepted or created
        QString message;                     // German, for the user
        QString keptAt;                      // where the key is kept (KeyVault::placeOf)
    };

    // The German text for a password that does not fit the folder.
    static QString wrongText();
    // The German text for mirroring without a password.
    static QString missingText();
    // The German text for a computer that still holds the key of a password
    // changed elsewhere (or whose folder lost its key file).
    static QString behindText();
    // Whether a mirroring error asks for the password to be entered again.
    static bool asksForPassword(const QString& error);

    // Derives the key for the container `containerId` of `syncFolder` and
    // keeps it in `vault`. With `renew`, or when the folder has no key file
    // yet, a fresh salt and `limits` are used and the key file is written
    // (the other computers then ask for the new password); otherwise the
    // folder's own salt and limits, and the password must fit. A new
    // password must stand up to guessing (PasswordStrength). Takes about
    // a second and a quarter of a gigabyte with the moderate limits: never
    // on the main thread of the application.
    static Result enter(const QString& syncFolder, const QString& containerId, QByteArrayView password, bool renew,
                        KeyVault& vault, const SyncKey::Limits& limits = SyncKey::Limits::moderate());

    // The key kept for the container; nothing when none is kept.
    static std::unique_ptr<SyncKey> stored(KeyVault& vault, const QString& containerId);

private:
    static QString vaultName(const QString& containerId);
};
