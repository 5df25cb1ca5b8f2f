#pragma once

#include "DesktopEntry.h"
#include "FrontmostAppLookup.h"
#include "X11ActiveWindow.h"

#include <QList>
#include <QString>

// Finds the installed application (desktop entry) a window belongs to:
//   1. the desktop-file ID the window names (_GTK_APPLICATION_ID, then
//      _KDE_NET_WM_DESKTOP_FILE);
//   2. its WM_CLASS (class, then instance) against the entries'
//      StartupWMClass, then against their IDs, ignoring case;
//   3. the window's process executable against the program of the
//      entries' Exec.
// The identifier is the entry's ID and the name its localised Name. Without
// an entry the identifier is the ID the window names, else its class, and
// the name is the class.
//
// The installed entries are read once and again only when an applications
// folder has changed, so a lookup normally reads no file.
class DesktopAppResolver {
public:
    RunningApp resolve(const WindowIdentity& window);

private:
    const QList<DesktopEntry>& entries();
    std::optional<DesktopEntry> match(const WindowIdentity& window);

    QList<DesktopEntry> m_entries;
    QString m_foldersStamp;
    bool m_loaded = false;
};
