#pragma once

#include <QString>

// A key by its place on the keyboard, whatever the layout prints on it,
// named as XKB names key places: "AE01" is the first key of the digit row
// (1 on a US keyboard, & on a French one), "AC10" the key right of L on a US
// keyboard (Ö on a German one), "LSGT" the key between left Shift and Z of
// ISO keyboards, "SPCE" the space bar, "KP1" the keypad's 1.
struct KeyPosition {
    QString name;

    bool operator==(const KeyPosition&) const = default;
    bool isValid() const { return !name.isEmpty(); }
    bool isKeypad() const { return name.startsWith(QLatin1String("KP")); }

    // The digit row's keys 1 to 9: 0 for the 1 key, 8 for the 9 key; -1 for
    // any other key (0 included).
    int digitRowIndex() const
    {
        if (name.size() != 4 || !name.startsWith(QLatin1String("AE0")))
            return -1;
        const int digit = name.at(3).digitValue();
        return digit >= 1 && digit <= 9 ? digit - 1 : -1;
    }
};
