#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include <xcb/xcb.h>

// What an X11 window says about the application it belongs to. Empty strings
// and a zero pid stand for properties the window does not set.
struct WindowIdentity {
    QString gtkApplicationId; // _GTK_APPLICATION_ID
    QString kdeDesktopFile;   // _KDE_NET_WM_DESKTOP_FILE
    QString wmInstance;       // WM_CLASS, first part
    QString wmClass;          // WM_CLASS, second part
    quint32 pid = 0;          // _NET_WM_PID
};

// Reads the windows the window manager manages (EWMH _NET_ACTIVE_WINDOW and
// _NET_CLIENT_LIST on the root window) and their identifying properties.
class X11ActiveWindow {
public:
    X11ActiveWindow(xcb_connection_t* connection, xcb_window_t root);

    // The active window; XCB_WINDOW_NONE when no window is active.
    xcb_window_t window();
    // The atom of _NET_ACTIVE_WINDOW, whose changes announce a new one.
    xcb_atom_t activeWindowAtom() { return atom("_NET_ACTIVE_WINDOW"); }

    // Nothing when no window is active or the window has gone.
    std::optional<WindowIdentity> read();
    // One window's properties; all empty when it has gone.
    WindowIdentity read(xcb_window_t window);
    // The application windows, in the window manager's list order.
    QList<xcb_window_t> clientWindows();
    // The application window at or inside a top-level window under the
    // root, which the window manager may have put into a frame; none when
    // there is none (the desktop background).
    xcb_window_t clientWindowIn(xcb_window_t topLevel);

private:
    xcb_atom_t atom(const char* name);
    // The raw bytes of a window property, or nothing when it is not set.
    std::optional<QByteArray> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type);
    QString utf8Property(xcb_window_t window, const char* name);

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    QHash<QByteArray, xcb_atom_t> m_atoms;
};
