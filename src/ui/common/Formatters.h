#pragma once

#include <QDateTime>
#include <QString>

// Shared formatters of the views, created once on first use and used on the
// main thread only.
namespace Formatters {

// How long ago (or ahead) `date` lies from `reference`, in full words in
// AppLocale::current(): "vor 5 Minuten", "in 1 Minute", "vor 3 Tagen".
//
// The unit is the largest calendar unit in which the two moments differ by
// at least one whole step, checked in the order years, months, weeks, days,
// hours, minutes, seconds; the amount is the whole number of those units
// (counted in the local calendar and time zone, so a month is a calendar
// month). 90 minutes read "vor 1 Stunde", 13 days "vor 1 Woche"; a moment
// less than a second away reads "jetzt".
QString relative(const QDateTime& date, const QDateTime& reference);

} // namespace Formatters
