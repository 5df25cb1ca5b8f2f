#include "ClipKind.h"

#include <QCoreApplication>

namespace ClipKinds {
namespace {
struct Entry {
    ClipKind kind;
    const char* raw;
    const char* title;
};

constexpr std::array<Entry, 5> entries{{
    {ClipKind::text, "text", QT_TRANSLATE_NOOP("ClipKind", "Text")},
    {ClipKind::link, "link", QT_TRANSLATE_NOOP("ClipKind", "Link")},
    {ClipKind::image, "image", QT_TRANSLATE_NOOP("ClipKind", "Bild")},
    {ClipKind::file, "file", QT_TRANSLATE_NOOP("ClipKind", "Datei")},
    {ClipKind::color, "color", QT_TRANSLATE_NOOP("ClipKind", "Farbe")},
}};

const Entry& entry(ClipKind kind)
{
    return entries[static_cast<std::size_t>(kind)];
}
} // namespace

QString rawValue(ClipKind kind)
{
    return QString::fromLatin1(entry(kind).raw);
}

std::optional<ClipKind> fromRawValue(const QString& raw)
{
    for (const Entry& e : entries) {
        if (raw == QLatin1String(e.raw))
            return e.kind;
    }
    return std::nullopt;
}

QString title(ClipKind kind)
{
    return QCoreApplication::translate("ClipKind", entry(kind).title);
}

} // namespace ClipKinds
