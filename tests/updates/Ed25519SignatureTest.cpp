#include "Ed25519Signature.h"

#include "support/Ed25519KeyPair.h"

#include <gtest/gtest.h>

TEST(Ed25519Signature, AcceptsOnlyTheSignedBytesUnderTheSigningKey)
{
    const Ed25519KeyPair key;
    const Ed25519KeyPair otherKey;
    const QByteArray message = QByteArray(100'000, 'p') + "Paxlet";
    const QByteArray signature = key.sign(message);
    ASSERT_EQ(key.publicKey().size(), Ed25519Signature::publicKeySize);
    ASSERT_EQ(signature.size(), Ed25519Signature::signatureSize);

    EXPECT_TRUE(Ed25519Signature::verify(key.publicKey(), signature, message));

    QByteArray altered = message;
    altered[5000] = 'q';
    EXPECT_FALSE(Ed25519Signature::verify(key.publicKey(), signature, altered));
    EXPECT_FALSE(Ed25519Signature::verify(key.publicKey(), signature, message.chopped(1)));
    EXPECT_FALSE(Ed25519Signature::verify(otherKey.publicKey(), signature, message));
    QByteArray badSignature = signature;
    badSignature[10] = char(badSignature[10] ^ 1);
    EXPECT_FALSE(Ed25519Signature::verify(key.publicKey(), badSignature, message));
}

TEST(Ed25519Signature, KeysAndSignaturesOfTheWrongSizeNeverVerify)
{
    const Ed25519KeyPair key;
    const QByteArray message = "Paxlet";
    const QByteArray signature = key.sign(message);
    EXPECT_FALSE(Ed25519Signature::verify(QByteArray(), signature, message));
    EXPECT_FALSE(Ed25519Signature::verify(key.publicKey().chopped(1), signature, message));
    EXPECT_FALSE(Ed25519Signature::verify(key.publicKey() + 'x', signature, message));
    EXPECT_FALSE(Ed25519Signature::verify(key.publicKey(), signature.chopped(1), message));
    EXPECT_FALSE(Ed25519Signature::verify(key.publicKey(), QByteArray(), message));
}
