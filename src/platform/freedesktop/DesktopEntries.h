#pragma once

#include "DesktopEntry.h"

#include <QList>

// The installed applications: the desktop entries in the "applications"
// folders of $XDG_DATA_HOME and then $XDG_DATA_DIRS. A file in a sub-folder
// has the ID "sub-name"; of several files with the same ID the first folder's
// counts, and a hidden one means the application counts as removed.
namespace DesktopEntries {

std::optional<DesktopEntry> find(const QString& id, const QLocale& locale = QLocale());

// Every installed application, ordered by ID.
QList<DesktopEntry> all(const QLocale& locale = QLocale());

} // namespace DesktopEntries
