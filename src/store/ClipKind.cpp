#include "ClipKind.h"

namespace ClipKinds {
namespace {
constexpr EnumTable<ClipKind, all.size()> table{
    "ClipKind",
    {{
        {ClipKind::text, "text", QT_TRANSLATE_NOOP("ClipKind", "Text")},
        {ClipKind::link, "link", QT_TRANSLATE_NOOP("ClipKind", "Link")},
        {ClipKind::image, "image", QT_TRANSLATE_NOOP("ClipKind", "Bild")},
        {ClipKind::file, "file", QT_TRANSLATE_NOOP("ClipKind", "Datei")},
        {ClipKind::color, "color", QT_TRANSLATE_NOOP("ClipKind", "Farbe")},
    }}};
} // namespace

QString rawValue(ClipKind kind)
{
    return table.rawValue(kind);
}

std::optional<ClipKind> fromRawValue(const QString& raw)
{
    return table.fromRawValue(raw);
}

QString title(ClipKind kind)
{
    return table.title(kind);
}

} // namespace ClipKinds
