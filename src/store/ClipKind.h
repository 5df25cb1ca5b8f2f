#pragma once

#include <QString>

#include <array>
#include <optional>

// What a clip holds. The raw values are stored; the declaration order is fixed
// because tables elsewhere are indexed by it.
enum class ClipKind { text, link, image, file, color };

namespace ClipKinds {

inline constexpr std::array<ClipKind, 5> all{ClipKind::text, ClipKind::link, ClipKind::image,
                                             ClipKind::file, ClipKind::color};

QString rawValue(ClipKind kind);
std::optional<ClipKind> fromRawValue(const QString& raw);
// The user-visible German name ("Text", "Link", "Bild", "Datei", "Farbe").
QString title(ClipKind kind);

} // namespace ClipKinds
