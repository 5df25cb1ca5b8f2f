#include "SyncKey.h"

#include <QtEndian>

#include <sodium.h>

#include <bit>

namespace {

constexpr char subKeyContext[crypto_kdf_CONTEXTBYTES + 1] = "PaxletSy";
enum SubKey : quint64 { sealing = 1, naming = 2, checking = 3 };

constexpr qint64 minPaddedBytes = 1024;
constexpr qint64 nonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qint64 tagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Size buckets: at least 1 KiB, so that the line of a short text looks
// like any other; above that the size keeps only its leading bits ("Padmé",
// at most 12 % more), so that a length tells little more than its order of
// magnitude. One byte more is always needed for the pad marker.
qint64 paddedSize(qint64 plainBytes)
{
    const quint64 length = quint64(std::max(plainBytes + 1, minPaddedBytes));
    const int exponent = std::bit_width(length) - 1;
    const int exponentBits = std::bit_width(quint64(exponent));
    const quint64 mask = (quint64(1) << (exponent - exponentBits)) - 1;
    return qint64((length + mask) & ~mask);
}

// The secret as the vault keeps it: a version byte, key, salt, limits.
constexpr char secretVersion = 1;
constexpr qsizetype secretBytes = 1 + SyncKey::keyBytes + SyncKey::saltBytes + 8 + 8;

const unsigned char* bytesOf(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

} // namespace

SyncKey::Limits SyncKey::Limits::moderate()
{
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

SyncKey::Limits SyncKey::Limits::lowest()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

SyncKey::SyncKey(const QByteArray& salt, const Limits& limits)
    : m_salt(salt)
    , m_limits(limits)
{
}

SyncKey::~SyncKey()
{
    for (auto* key : {&m_key, &m_sealKey, &m_nameKey, &m_check})
        sodium_memzero(key->data(), key->size());
}

QByteArray SyncKey::freshSalt()
{
    QByteArray salt(saltBytes, Qt::Uninitialized);
    randombytes_buf(salt.data(), size_t(salt.size()));
    return salt;
}

std::unique_ptr<SyncKey> SyncKey::derive(QByteArrayView password, const QByteArray& salt, const Limits& limits)
{
    if (salt.size() != saltBytes || limits.ops < crypto_pwhash_OPSLIMIT_MIN || limits.ops > crypto_pwhash_OPSLIMIT_MAX
        || limits.memBytes < crypto_pwhash_MEMLIMIT_MIN || limits.memBytes > crypto_pwhash_MEMLIMIT_MAX)
        return nullptr;
    std::unique_ptr<SyncKey> key(new SyncKey(salt, limits));
    if (crypto_pwhash(key->m_key.data(), key->m_key.size(), password.data(), quint64(password.size()),
                      bytesOf(salt), limits.ops, size_t(limits.memBytes), crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return nullptr; // out of memory
    key->deriveSubKeys();
    return key;
}

void SyncKey::deriveSubKeys()
{
    crypto_kdf_derive_from_key(m_sealKey.data(), m_sealKey.size(), sealing, subKeyContext, m_key.data());
    crypto_kdf_derive_from_key(m_nameKey.data(), m_nameKey.size(), naming, subKeyContext, m_key.data());
    std::array<unsigned char, keyBytes> checkKey{};
    crypto_kdf_derive_from_key(checkKey.data(), checkKey.size(), checking, subKeyContext, m_key.data());
    static constexpr char checked[] = "paxlet sync key check";
    crypto_generichash(m_check.data(), m_check.size(), reinterpret_cast<const unsigned char*>(checked),
                       sizeof checked - 1, checkKey.data(), checkKey.size());
    sodium_memzero(checkKey.data(), checkKey.size());
}

QByteArray SyncKey::secret() const
{
    QByteArray bytes(secretBytes, Qt::Uninitialized);
    char* out = bytes.data();
    *out++ = secretVersion;
    memcpy(out, m_key.data(), keyBytes);
    out += keyBytes;
    memcpy(out, m_salt.constData(), saltBytes);
    out += saltBytes;
    qToBigEndian(m_limits.ops, out);
    qToBigEndian(m_limits.memBytes, out + 8);
    return bytes;
}

std::unique_ptr<SyncKey> SyncKey::fromSecret(const QByteArray& secret)
{
    if (secret.size() != secretBytes || secret.front() != secretVersion)
        return nullptr;
    const char* in = secret.constData() + 1;
    const QByteArray salt(in + keyBytes, saltBytes);
    const Limits limits{qFromBigEndian<quint64>(in + keyBytes + saltBytes),
                        qFromBigEndian<quint64>(in + keyBytes + saltBytes + 8)};
    std::unique_ptr<SyncKey> key(new SyncKey(salt, limits));
    memcpy(key->m_key.data(), in, keyBytes);
    key->deriveSubKeys();
    return key;
}

QByteArray SyncKey::check() const
{
    return QByteArray(reinterpret_cast<const char*>(m_check.data()), qsizetype(m_check.size()));
}

QByteArray SyncKey::id() const
{
    return check().first(8).toHex();
}

qint64 SyncKey::sealedSize(qint64 plainBytes)
{
    return nonceBytes + paddedSize(plainBytes) + tagBytes;
}

QByteArray SyncKey::seal(QByteArrayView bytes, QByteArrayView context) const
{
    const qint64 padded = paddedSize(bytes.size());
    QByteArray plain(padded, Qt::Uninitialized);
    memcpy(plain.data(), bytes.data(), size_t(bytes.size()));
    size_t paddedLength = 0;
    sodium_pad(&paddedLength, reinterpret_cast<unsigned char*>(plain.data()), size_t(bytes.size()), size_t(padded),
               size_t(padded));
    QByteArray sealed(nonceBytes + padded + tagBytes, Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, nonceBytes);
    unsigned long long sealedLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + nonceBytes, &sealedLength, bytesOf(plain), paddedLength,
                                               bytesOf(context), quint64(context.size()), nullptr, nonce,
                                               m_sealKey.data());
    sodium_memzero(plain.data(), size_t(plain.size()));
    return sealed;
}

std::optional<QByteArray> SyncKey::open(QByteArrayView sealed, QByteArrayView context) const
{
    if (sealed.size() < nonceBytes + minPaddedBytes + tagBytes)
        return std::nullopt;
    QByteArray plain(sealed.size() - nonceBytes - tagBytes, Qt::Uninitialized);
    unsigned long long plainLength = 0;
    const unsigned char* nonce = bytesOf(sealed);
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plainLength,
                                                   nullptr, nonce + nonceBytes, quint64(sealed.size() - nonceBytes),
                                                   bytesOf(context), quint64(context.size()), nonce, m_sealKey.data())
        != 0)
        return std::nullopt;
    size_t unpadded = 0;
    if (sodium_unpad(&unpadded, bytesOf(plain), size_t(plainLength), size_t(plainLength)) != 0)
        return std::nullopt;
    plain.truncate(qsizetype(unpadded));
    return plain;
}

QString SyncKey::blobName(QByteArrayView bytes) const
{
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, bytesOf(bytes), quint64(bytes.size()), m_nameKey.data(),
                       m_nameKey.size());
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex());
}
