#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

// The named symbols of the user interface ("magnifyingglass", "pin.fill",
// "icloud.slash", …) as icons. Each name maps to an icon of the desktop's
// icon theme; where the theme has none, a small drawing shipped with Paxlet
// stands in, so a symbol is never blank (see IconTheme for the theme).
namespace Symbols {

// Every symbol name the user interface uses, sorted.
QStringList names();

// The symbol as the theme draws it, else the bundled drawing; a null icon
// for a name that is not in the table.
QIcon icon(const QString& name);

// The same symbol drawn in one colour: the text colour of its surroundings
// or a status colour (green check, orange warning).
QIcon icon(const QString& name, const QColor& color);

// The icon-theme name a symbol maps to; empty for an unknown name.
QString themeIconName(const QString& name);

// The drawing shipped with Paxlet; null for an unknown name.
QIcon bundledIcon(const QString& name);

} // namespace Symbols
