#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>

// A clip's content hash as a record keeps it in memory. The usual form, 64
// lowercase hexadecimal digits, is held as its 32 bytes, without a string
// of its own; any other text (an older or a foreign record's) is held as it
// is. Either way toString() gives back exactly the text it was made from.
class ClipHash {
public:
    ClipHash() = default;
    explicit ClipHash(const QString& text);
    // From the UTF-8 bytes of the text, as the store file holds it.
    static ClipHash fromUtf8(QByteArrayView text);

    QString toString() const;
    bool isEmpty() const { return !m_isDigest && m_other.isEmpty(); }

    friend bool operator==(const ClipHash& a, const ClipHash& b)
    {
        return a.m_isDigest == b.m_isDigest && (a.m_isDigest ? a.m_digest == b.m_digest : a.m_other == b.m_other);
    }
    friend size_t qHash(const ClipHash& hash, size_t seed);

private:
    bool setDigest(QByteArrayView hexDigits);

    std::array<unsigned char, 32> m_digest{};
    bool m_isDigest = false;
    QString m_other;
};
