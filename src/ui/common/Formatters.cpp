#include "Formatters.h"

#include "AppLocale.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>

#include <array>
#include <memory>
#include <utility>

namespace {

struct Unit {
    UCalendarDateFields field;
    URelativeDateTimeUnit relativeUnit;
};

// Largest first: the first unit with a non-zero difference names the phrase.
constexpr std::array<Unit, 7> units{{
    {UCAL_YEAR, UDAT_REL_UNIT_YEAR},
    {UCAL_MONTH, UDAT_REL_UNIT_MONTH},
    {UCAL_WEEK_OF_YEAR, UDAT_REL_UNIT_WEEK},
    {UCAL_DATE, UDAT_REL_UNIT_DAY},
    {UCAL_HOUR_OF_DAY, UDAT_REL_UNIT_HOUR},
    {UCAL_MINUTE, UDAT_REL_UNIT_MINUTE},
    {UCAL_SECOND, UDAT_REL_UNIT_SECOND},
}};

class RelativeFormatter {
public:
    RelativeFormatter()
    {
        const icu::Locale locale(AppLocale::current().icuId().constData());
        UErrorCode status = U_ZERO_ERROR;
        m_formatter = std::make_unique<icu::RelativeDateTimeFormatter>(
            locale, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
        if (U_FAILURE(status))
            m_formatter.reset();
        status = U_ZERO_ERROR;
        m_calendar.reset(icu::Calendar::createInstance(locale, status));
        if (U_FAILURE(status))
            m_calendar.reset();
    }

    QString format(const QDateTime& date, const QDateTime& reference)
    {
        if (!m_formatter || !m_calendar)
            return QString();
        const auto [amount, unit] = difference(date, reference);
        icu::UnicodeString text;
        UErrorCode status = U_ZERO_ERROR;
        // Within the same second the numeric phrase would read "in 0
        // Sekunden", as if the clip were yet to come.
        if (amount == 0)
            m_formatter->format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, text, status);
        else
            m_formatter->formatNumeric(double(amount), unit, text, status);
        if (U_FAILURE(status))
            return QString();
        return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
    }

private:
    // Walks the calendar from the reference towards the date, unit by unit,
    // and stops at the first unit it has to move by.
    std::pair<int32_t, URelativeDateTimeUnit> difference(const QDateTime& date, const QDateTime& reference)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_calendar->setTime(UDate(reference.toMSecsSinceEpoch()), status);
        const UDate target = UDate(date.toMSecsSinceEpoch());
        for (const Unit& unit : units) {
            const int32_t amount = m_calendar->fieldDifference(target, unit.field, status);
            if (U_SUCCESS(status) && amount != 0)
                return {amount, unit.relativeUnit};
        }
        return {0, UDAT_REL_UNIT_SECOND};
    }

    std::unique_ptr<icu::RelativeDateTimeFormatter> m_formatter;
    std::unique_ptr<icu::Calendar> m_calendar;
};

} // namespace

QString Formatters::relative(const QDateTime& date, const QDateTime& reference)
{
    static RelativeFormatter formatter;
    return formatter.format(date, reference);
}
