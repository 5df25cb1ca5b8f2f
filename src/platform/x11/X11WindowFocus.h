#pragma once

#include "WindowFocus.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <memory>

class X11ActiveWindow;

// The active window as the window manager publishes it (EWMH
// _NET_ACTIVE_WINDOW on the root window), over Qt's own X connection.
// Activation goes through the _NET_ACTIVE_WINDOW client message, marked as
// a user's request so that focus-stealing prevention lets it through.
// Changes are heard from the root window's property notifications, which
// Qt already selects. Without an X connection every window counts as gone.
class X11WindowFocus : public WindowFocus, private QAbstractNativeEventFilter {
public:
    X11WindowFocus();
    ~X11WindowFocus() override;
    X11WindowFocus(const X11WindowFocus&) = delete;
    X11WindowFocus& operator=(const X11WindowFocus&) = delete;

    std::optional<WindowId> activeForeignWindow() override;
    bool exists(WindowId window) override;
    bool isActive(WindowId window) override;
    void activate(WindowId window) override;
    void watch(std::function<void()> onActivation) override;
    void unwatch() override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // The active window; XCB_WINDOW_NONE when there is none.
    xcb_window_t activeWindow();
    bool isOwnWindow(xcb_window_t window) const;

    xcb_connection_t* m_connection = nullptr;
    std::unique_ptr<X11ActiveWindow> m_reader;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_activeAtom = XCB_ATOM_NONE;
    std::function<void()> m_onActivation;
    xcb_window_t m_watchedFrom = XCB_WINDOW_NONE;
};
