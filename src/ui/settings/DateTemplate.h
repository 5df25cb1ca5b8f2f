#pragma once

#include <QDateTime>

// Dates of the settings panes in the interface locale, built from a set of
// fields by ICU's pattern generator so that order and punctuation follow the
// locale.
namespace DateTemplate {

// Day, full month name, year, hour (with the locale's AM/PM marker where it
// uses one) and minute, and the seconds when asked; "Noch nie" for an
// invalid date.
QString lastTime(const QDateTime& date, bool withSeconds);

// The same fields in the ICU locale `icuLocale`.
QString format(const QDateTime& date, bool withSeconds, const char* icuLocale);

} // namespace DateTemplate
