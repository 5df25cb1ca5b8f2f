#include "Ed25519Signature.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace Ed25519Signature {
namespace {
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

const unsigned char* bytes(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

bool check(QByteArrayView publicKey, QByteArrayView signature, QByteArrayView message)
{
    if (publicKey.size() != publicKeySize || signature.size() != signatureSize)
        return false;
    const std::unique_ptr<EVP_PKEY, KeyFree> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), publicKey.size()));
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!key || !context)
        return false;
    // Ed25519 signs the message itself, so no digest is named.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), bytes(signature), signature.size(), bytes(message), message.size()) == 1;
}
} // namespace

bool verify(QByteArrayView publicKey, QByteArrayView signature, QByteArrayView message)
{
    const bool valid = check(publicKey, signature, message);
    // A failed check leaves entries in OpenSSL's per-thread error queue, which
    // Qt's TLS code on the same thread would otherwise pick up later.
    ERR_clear_error();
    return valid;
}

} // namespace Ed25519Signature
