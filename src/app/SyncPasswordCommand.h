#pragma once

#include "SyncKey.h"

#include <QString>

class KeyVault;
class QIODevice;

// `paxlet --set-sync-password`: the sync password from the first line of
// standard input, for scripted set-ups. Like the settings window it sets the
// password of a sync folder that has none yet, or checks it against the
// folder's key file, and keeps the key (not the password) in the vault.
class SyncPasswordCommand {
public:
    struct Outcome {
        int exitCode = 1;
        QString message; // German, for the terminal
    };

    static constexpr qint64 maxPasswordBytes = 1024;

    static Outcome run(QIODevice& input, const QString& syncFolder, const QString& containerId, KeyVault& vault,
                       const SyncKey::Limits& limits = SyncKey::Limits::moderate());
};
