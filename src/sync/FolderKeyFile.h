#pragma once

#include "FolderHandle.h"
#include "SyncKey.h"

#include <QByteArray>

#include <optional>

// The key file "paxlet-crypto.json" in the container folder, written by the
// computer that set the sync password first (or changed it last): the salt
// and limits every computer derives the sync key with, and the key's check
// value, so that a wrong password is told at once. It holds nothing secret.
//
//   {"v":1,"kdf":"argon2id13","salt":"<base64>","opslimit":<n>,
//    "memlimit":<bytes>,"check":"<base64>"}
//
// Like everything in the sync folder it is read as hostile input: limits
// beyond what this computer is willing to spend are refused.
class FolderKeyFile {
public:
    static constexpr char fileName[] = "paxlet-crypto.json";
    static constexpr qint64 maxFileBytes = 4096;

    struct Contents {
        QByteArray salt;
        SyncKey::Limits limits;
        QByteArray check;
    };

    // Nothing when the file is missing, no plain file or not understood.
    static std::optional<Contents> read(const FolderHandle& container);
    static std::optional<Contents> parse(const QByteArray& bytes);
    static QByteArray text(const SyncKey& key);
    // Throws StorageError.
    static void write(const FolderHandle& container, const SyncKey& key);
    enum class Fit {
        fits,    // the file names the key
        wrong,   // the file names another key
        behind,  // the file this computer saw last named the key; now it names
                 // another one or is gone: the password was changed elsewhere
    };
    // Whether the key is the one the file names. `lastSeen` is the check
    // value this computer found in the file last, empty when it never found
    // one: only then is a missing or unreadable file written anew from the
    // key. Once a file was seen, writing it back could undo a password
    // change made on another computer. Throws StorageError.
    static Fit confirm(const FolderHandle& container, const SyncKey& key, const QByteArray& lastSeen);
    static bool matches(const Contents& contents, const SyncKey& key);
};
