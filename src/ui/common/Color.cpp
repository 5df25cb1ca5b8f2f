#include "Color.h"

#include <cstdint>
#include <optional>

namespace {

constexpr std::uint64_t fallbackGrey = 0x8E8E93;

QStringView trimmedOfSpacesAndTabs(QStringView text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && blank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Only ASCII hex digits count; no sign, no "0x", nothing beyond 64 bits.
std::optional<std::uint64_t> parseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0 || value > (UINT64_MAX >> 4))
            return std::nullopt;
        value = (value << 4) | std::uint64_t(digit);
    }
    return value;
}

} // namespace

QColor Color(const QString& hex)
{
    QStringView text = trimmedOfSpacesAndTabs(hex);
    if (text.startsWith(u'#'))
        text = text.mid(1);
    QString expanded;
    if (text.size() == 3) {
        for (const QChar c : text)
            expanded += QString(2, c);
        text = expanded;
    }
    const std::uint64_t value = parseHex(text).value_or(fallbackGrey);
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}
