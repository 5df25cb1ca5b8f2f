#pragma once

#include "KeyFileVault.h"

// Secrets in the desktop's Secret Service (GNOME Keyring, KWallet) through
// libsecret; where none answers within the time limit, in files of the
// user's configuration folder instead. A call never waits longer than the
// limit, also when the service hangs or asks the user to unlock it: the
// unanswered call is left to finish on a thread of its own.
class SecretServiceVault : public KeyVault {
public:
    // `fallbackFolder`: where the files go when no Secret Service answers.
    SecretServiceVault(const QString& fallbackFolder, int timeoutMs = 2000);

    std::optional<QByteArray> load(const QString& name) override;
    bool store(const QString& name, const QByteArray& secret) override;
    QString placeOf(const QString& name) override;

private:
    KeyFileVault m_files;
    int m_timeoutMs;
};
