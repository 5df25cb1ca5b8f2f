#pragma once

#include "KeyVault.h"

// The desktop's Secret Service (GNOME Keyring, KWallet) through libsecret.
// A call waits for the service's answer however long that takes: a locked
// keyring asks its user to unlock it first. Without a session bus every
// call fails at once.
class SecretServiceKeyring : public KeyVault {
public:
    std::optional<QByteArray> load(const QString& name) override;
    bool store(const QString& name, const QByteArray& secret) override;
    QString placeOf(const QString& name) override;
};
