#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

// A fresh Ed25519 key pair for signing test updates.
class Ed25519KeyPair {
public:
    Ed25519KeyPair();

    // The raw 32-byte public key.
    QByteArray publicKey() const;
    // The raw 64-byte signature of message.
    QByteArray sign(QByteArrayView message) const;

private:
    std::shared_ptr<EVP_PKEY> m_key;
};
