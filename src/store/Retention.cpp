#include "Retention.h"

namespace Retentions {
namespace {
constexpr EnumTable<Retention, all.size()> table{
    "Retention",
    {{
        {Retention::day, "day", QT_TRANSLATE_NOOP("Retention", "1 Tag")},
        {Retention::week, "week", QT_TRANSLATE_NOOP("Retention", "1 Woche")},
        {Retention::month, "month", QT_TRANSLATE_NOOP("Retention", "1 Monat")},
        {Retention::year, "year", QT_TRANSLATE_NOOP("Retention", "1 Jahr")},
        {Retention::unlimited, "unlimited", QT_TRANSLATE_NOOP("Retention", "Unbegrenzt")},
    }}};

constexpr qint64 day = 86'400;
} // namespace

QString rawValue(Retention retention)
{
    return table.rawValue(retention);
}

std::optional<Retention> fromRawValue(const QString& raw)
{
    return table.fromRawValue(raw);
}

QString title(Retention retention)
{
    return table.title(retention);
}

std::optional<qint64> maximumAgeSeconds(Retention retention)
{
    switch (retention) {
    case Retention::day:
        return day;
    case Retention::week:
        return 7 * day;
    case Retention::month:
        return 31 * day;
    case Retention::year:
        return 366 * day;
    case Retention::unlimited:
        break;
    }
    return std::nullopt;
}

} // namespace Retentions
