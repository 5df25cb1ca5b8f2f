#pragma once

#include <QLatin1String>

// One key of Paxlet.conf: its name ("Group/name" inside a group) and the
// value it reads as while it is missing or unreadable.
template <typename T>
struct Setting {
    QLatin1String key;
    T fallback;
};

// How a date is kept in the file.
enum class DateForm {
    isoText,      // UTC ISO-8601 text with milliseconds
    qtDateTime,   // Qt's own serialised date and time
};

// A date setting; it reads as invalid (never) while missing or unreadable.
struct DateSetting {
    QLatin1String key;
    DateForm form;
};
