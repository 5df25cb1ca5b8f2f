#include "Retention.h"

#include <QCoreApplication>

namespace Retentions {
namespace {
struct Entry {
    Retention retention;
    const char* raw;
    const char* title;
    qint64 maximumAge; // seconds; 0 means nothing is pruned
};

constexpr qint64 day = 86'400;

constexpr std::array<Entry, 5> entries{{
    {Retention::day, "day", QT_TRANSLATE_NOOP("Retention", "1 Tag"), day},
    {Retention::week, "week", QT_TRANSLATE_NOOP("Retention", "1 Woche"), 7 * day},
    {Retention::month, "month", QT_TRANSLATE_NOOP("Retention", "1 Monat"), 31 * day},
    {Retention::year, "year", QT_TRANSLATE_NOOP("Retention", "1 Jahr"), 366 * day},
    {Retention::unlimited, "unlimited", QT_TRANSLATE_NOOP("Retention", "Unbegrenzt"), 0},
}};

const Entry& entry(Retention retention)
{
    return entries[static_cast<std::size_t>(retention)];
}
} // namespace

QString rawValue(Retention retention)
{
    return QString::fromLatin1(entry(retention).raw);
}

std::optional<Retention> fromRawValue(const QString& raw)
{
    for (const Entry& e : entries) {
        if (raw == QLatin1String(e.raw))
            return e.retention;
    }
    return std::nullopt;
}

QString title(Retention retention)
{
    return QCoreApplication::translate("Retention", entry(retention).title);
}

std::optional<qint64> maximumAgeSeconds(Retention retention)
{
    const qint64 age = entry(retention).maximumAge;
    return age > 0 ? std::optional<qint64>(age) : std::nullopt;
}

} // namespace Retentions
