#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// The key everything in the sync folder is sealed with, derived from the
// user's sync password, together with the salt and limits it was derived
// with (they stand in the folder's key file, so that every computer derives
// the same key from the same password). Sub-keys for sealing, for blob
// names and for the check value are derived from it; none of them ever
// leaves this object except as the secret kept in the key vault. The key
// memory is wiped when the object ends.
class SyncKey {
public:
    static constexpr int keyBytes = 32;
    static constexpr int saltBytes = 16;

    // How hard the password is hashed (Argon2id).
    struct Limits {
        quint64 ops = 0;
        quint64 memBytes = 0;

        static Limits moderate();
        // The lowest limits the hash accepts; for tests.
        static Limits lowest();
        bool operator==(const Limits& other) const = default;
    };

    ~SyncKey();
    SyncKey(const SyncKey&) = delete;
    SyncKey& operator=(const SyncKey&) = delete;

    // Hashes the password: slow and memory-hungry by design, never on the
    // main thread of the application. Nothing when the limits are refused.
    static std::unique_ptr<SyncKey> derive(QByteArrayView password, const QByteArray& salt, const Limits& limits);
    static QByteArray freshSalt();
    // The key as the vault keeps it, and back; nothing for anything else.
    QByteArray secret() const;
    static std::unique_ptr<SyncKey> fromSecret(const QByteArray& secret);

    const QByteArray& salt() const { return m_salt; }
    const Limits& limits() const { return m_limits; }
    // A value derived from the key that tells whether two keys are equal
    // without revealing them; written to the folder's key file.
    QByteArray check() const;
    // A short public name of the key (hexadecimal), written beside every
    // sealed line.
    QByteArray id() const;

    // The bytes padded to their size bucket and sealed with XChaCha20-
    // Poly1305 under `context` (authenticated, not encrypted): the nonce
    // followed by the cipher text.
    QByteArray seal(QByteArrayView bytes, QByteArrayView context) const;
    // Nothing when the bytes were not sealed with this key and context, or
    // were changed in any way.
    std::optional<QByteArray> open(QByteArrayView sealed, QByteArrayView context) const;
    // The size seal() gives for `plainBytes` bytes.
    static qint64 sealedSize(qint64 plainBytes);
    // The name a blob's bytes are stored under: a keyed BLAKE2b digest in
    // lowercase hexadecimal, so that the name says nothing about the bytes
    // to anyone without the key.
    QString blobName(QByteArrayView bytes) const;

private:
    SyncKey(const QByteArray& salt, const Limits& limits);
    void deriveSubKeys();

    QByteArray m_salt;
    Limits m_limits;
    std::array<unsigned char, keyBytes> m_key{};
    std::array<unsigned char, keyBytes> m_sealKey{};
    std::array<unsigned char, keyBytes> m_nameKey{};
    std::array<unsigned char, keyBytes> m_check{};
};
