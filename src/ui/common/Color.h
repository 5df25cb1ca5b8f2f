#pragma once

#include <QColor>
#include <QString>

// The colour written as "#" and hexadecimal digits, as pinboards and colour
// clips carry it: "#RRGGBB", "RRGGBB" or the short form "#RGB". Spaces and
// tabs around it are ignored (line breaks are not). Any text that is not such
// a number, or does not fit into 64 bits, gives the grey #8E8E93. Of longer
// numbers only the last six digits count.
QColor Color(const QString& hex);
