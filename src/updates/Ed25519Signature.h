#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Ed25519 signatures (RFC 8032) checked with libsodium, which also refuses
// signatures and keys in a non-canonical form.
namespace Ed25519Signature {

inline constexpr qsizetype publicKeySize = 32;
inline constexpr qsizetype signatureSize = 64;

// Whether signature is a valid signature of message under the raw 32-byte
// public key. Keys and signatures of the wrong size never verify.
bool verify(QByteArrayView publicKey, QByteArrayView signature, QByteArrayView message);

} // namespace Ed25519Signature
