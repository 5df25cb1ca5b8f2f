#pragma once

#include "FrontmostAppLookup.h"

#include <QList>

#include <functional>
#include <optional>

// The applications behind the windows on the desktop, so that the user can
// exclude a program that has no desktop entry.
class WindowApps {
public:
    using Picked = std::function<void(const std::optional<RunningApp>&)>;

    virtual ~WindowApps() = default;

    // The application of every window the window manager lists, each once,
    // in the list's order; never Paxlet itself.
    virtual QList<RunningApp> runningApplications() = 0;
    // Whether the desktop tells which application is in front, so that
    // rules for applications can apply at all.
    virtual bool knowsFrontmost() const { return true; }
    // Whether pickWindow() can let the user click a window at all.
    virtual bool canPickWindow() const { return true; }
    // Lets the user click a window: the pointer turns into a cross until a
    // click. A click on the desktop background, a right click, a key or
    // half a minute without a click cancels. `done` is called once, later,
    // with the clicked window's application or nothing.
    virtual void pickWindow(Picked done) = 0;
};
