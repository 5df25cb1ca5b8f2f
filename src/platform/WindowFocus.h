#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

// The desktop's active top-level window: which one it is, switching back to
// it, and hearing when another one becomes active. The panel remembers the
// window the user was working in and hands the keyboard back to it before a
// paste. Main thread only.
class WindowFocus {
public:
    using WindowId = quint32;

    virtual ~WindowFocus() = default;

    // The active window, unless there is none or it belongs to Paxlet.
    virtual std::optional<WindowId> activeForeignWindow() = 0;
    // Whether `window` still exists.
    virtual bool exists(WindowId window) = 0;
    // Whether `window` is the active window right now.
    virtual bool isActive(WindowId window) = 0;
    // Asks the window manager to activate `window`.
    virtual void activate(WindowId window) = 0;
    // Calls `onActivation` each time another program's window other than
    // the one active now becomes active, until unwatch(); a second watch
    // replaces the first. This program activating a window of its own (a
    // request that may reach the window manager late) is no such change.
    virtual void watch(std::function<void()> onActivation) = 0;
    virtual void unwatch() = 0;
};
