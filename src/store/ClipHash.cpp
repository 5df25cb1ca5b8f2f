#include "ClipHash.h"

#include <QHashFunctions>

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// The value of each lowercase hexadecimal digit; -1 for any other byte. A
// table, as every record's hash is read through it at the start.
constexpr std::array<signed char, 256> digitValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[std::size_t(c)] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        values[std::size_t(c)] = static_cast<signed char>(c - 'a' + 10);
    return values;
}();

int digitValue(char c)
{
    return digitValues[static_cast<unsigned char>(c)];
}

} // namespace

ClipHash::ClipHash(const QString& text)
{
    // Only a text of the digest's length is worth converting.
    if (text.size() != 2 * qsizetype(std::tuple_size_v<Digest>) || !setDigest(text.toLatin1()))
        m_value = text;
}

ClipHash ClipHash::fromUtf8(QByteArrayView text)
{
    ClipHash hash;
    if (!hash.setDigest(text))
        hash.m_value = QString::fromUtf8(text);
    return hash;
}

bool ClipHash::setDigest(QByteArrayView hexDigits)
{
    if (hexDigits.size() != 2 * qsizetype(std::tuple_size_v<Digest>))
        return false;
    Digest digest{};
    int invalid = 0; // negative once any character was no digit
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = digitValue(hexDigits[qsizetype(2 * i)]);
        const int low = digitValue(hexDigits[qsizetype(2 * i + 1)]);
        invalid |= high | low;
        digest[i] = static_cast<unsigned char>(high << 4 | low);
    }
    if (invalid < 0)
        return false;
    m_value = digest;
    return true;
}

QString ClipHash::toString() const
{
    const Digest* digest = std::get_if<Digest>(&m_value);
    if (!digest)
        return std::get<QString>(m_value);
    QString text(2 * qsizetype(digest->size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const unsigned char byte : *digest) {
        *out++ = QLatin1Char(hexDigits[byte >> 4]);
        *out++ = QLatin1Char(hexDigits[byte & 0xf]);
    }
    return text;
}

size_t qHash(const ClipHash& hash, size_t seed)
{
    if (const ClipHash::Digest* digest = std::get_if<ClipHash::Digest>(&hash.m_value))
        return qHashBits(digest->data(), digest->size(), seed);
    return qHash(std::get<QString>(hash.m_value), seed);
}
