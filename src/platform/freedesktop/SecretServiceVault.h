#pragma once

#include "KeyFileVault.h"

#include <memory>

// Secrets in the desktop's keyring (the Secret Service), where none answers
// in files of the user's configuration folder instead. A keyring that takes
// long is waited for, up to `patienceMs`: a locked one asks its user for
// its password first. A call that did not come back by then is left to
// finish on a thread of its own, so no call waits longer. A secret found in
// a file is moved into the keyring, and the file removed, as soon as the
// keyring answers. The calls wait, so they belong on a thread other than
// the main one.
class SecretServiceVault : public KeyVault {
public:
    static constexpr int defaultPatienceMs = 5 * 60 * 1000;

    // `fallbackFolder`: where the files go when no keyring answers;
    // `keyring`: nothing for the Secret Service.
    explicit SecretServiceVault(const QString& fallbackFolder, std::shared_ptr<KeyVault> keyring = nullptr,
                                int patienceMs = defaultPatienceMs);
    ~SecretServiceVault() override;

    std::optional<QByteArray> load(const QString& name) override;
    bool store(const QString& name, const QByteArray& secret) override;
    QString placeOf(const QString& name) override;

private:
    struct Shared;

    void moveIntoKeyring(const QString& name, const QByteArray& secret);

    KeyFileVault m_files;
    int m_patienceMs;
    std::shared_ptr<Shared> m_shared;
};
