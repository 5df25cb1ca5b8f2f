#pragma once

#include "EnumTable.h"

#include <QString>

#include <array>
#include <optional>

// What a clip holds. The raw values are stored; the declaration order is fixed
// because tables elsewhere are indexed by it.
enum class ClipKind { text, link, image, file, color };

namespace ClipKinds {

inline constexpr std::array<ClipKind, 5> all = EnumTable<ClipKind, 5>::values();

QString rawValue(ClipKind kind);
std::optional<ClipKind> fromRawValue(const QString& raw);
// The user-visible German name ("Text", "Link", "Bild", "Datei", "Farbe").
QString title(ClipKind kind);

} // namespace ClipKinds
