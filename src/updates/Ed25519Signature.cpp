#include "Ed25519Signature.h"

#include <sodium.h>

namespace Ed25519Signature {

bool verify(QByteArrayView publicKey, QByteArrayView signature, QByteArrayView message)
{
    if (publicKey.size() != publicKeySize || signature.size() != signatureSize || sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                       reinterpret_cast<const unsigned char*>(message.data()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.data()))
        == 0;
}

} // namespace Ed25519Signature
