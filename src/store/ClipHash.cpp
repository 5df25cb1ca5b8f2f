#include "ClipHash.h"

#include <QHashFunctions>

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// The value of a lowercase hexadecimal digit; -1 for any other character.
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

ClipHash::ClipHash(const QString& text)
{
    // Only a text of the digest's length is worth converting.
    if (text.size() != 2 * qsizetype(m_digest.size()) || !setDigest(text.toLatin1()))
        m_other = text;
}

ClipHash ClipHash::fromUtf8(QByteArrayView text)
{
    ClipHash hash;
    if (!hash.setDigest(text))
        hash.m_other = QString::fromUtf8(text);
    return hash;
}

bool ClipHash::setDigest(QByteArrayView hexDigits)
{
    if (hexDigits.size() != 2 * qsizetype(m_digest.size()))
        return false;
    std::array<unsigned char, 32> digest{};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = digitValue(hexDigits[qsizetype(2 * i)]);
        const int low = digitValue(hexDigits[qsizetype(2 * i + 1)]);
        if (high < 0 || low < 0)
            return false;
        digest[i] = static_cast<unsigned char>(high << 4 | low);
    }
    m_digest = digest;
    m_isDigest = true;
    return true;
}

QString ClipHash::toString() const
{
    if (!m_isDigest)
        return m_other;
    QString text(2 * qsizetype(m_digest.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const unsigned char byte : m_digest) {
        *out++ = QLatin1Char(hexDigits[byte >> 4]);
        *out++ = QLatin1Char(hexDigits[byte & 0xf]);
    }
    return text;
}

size_t qHash(const ClipHash& hash, size_t seed)
{
    if (!hash.m_isDigest)
        return qHash(hash.m_other, seed);
    return qHashBits(hash.m_digest.data(), hash.m_digest.size(), seed);
}
