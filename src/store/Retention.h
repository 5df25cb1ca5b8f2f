#pragma once

#include "EnumTable.h"

#include <QString>

#include <array>
#include <optional>

// How long unpinned clips stay in the history. The raw values are stored in
// the settings; the declaration order is the order the choices are offered.
enum class Retention { day, week, month, year, unlimited };

namespace Retentions {

inline constexpr std::array<Retention, 5> all = EnumTable<Retention, 5>::values();

QString rawValue(Retention retention);
std::optional<Retention> fromRawValue(const QString& raw);
// "1 Tag", "1 Woche", "1 Monat", "1 Jahr", "Unbegrenzt".
QString title(Retention retention);
// Fixed numbers of seconds (a month is always 31 days, a year 366 days);
// none for unlimited.
std::optional<qint64> maximumAgeSeconds(Retention retention);

} // namespace Retentions
