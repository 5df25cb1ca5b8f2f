#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <variant>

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
    bool isEmpty() const
    {
        const QString* other = std::get_if<QString>(&m_value);
        return other && other->isEmpty();
    }

    friend bool operator==(const ClipHash& a, const ClipHash& b) { return a.m_value == b.m_value; }
    friend size_t qHash(const ClipHash& hash, size_t seed);

private:
    using Digest = std::array<unsigned char, 32>;

    bool setDigest(QByteArrayView hexDigits);

    std::variant<QString, Digest> m_value;
};
