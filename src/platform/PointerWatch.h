#pragma once

#include <functional>

// Presses of the mouse buttons anywhere on the desktop, seen without taking
// them from the window they are meant for: a click into another
// application's window reaches that window and is heard here too. The panel
// closes on them. Main thread only.
class PointerWatch {
public:
    virtual ~PointerWatch() = default;

    // Calls `onOutsidePress` after each press of the left or right button
    // outside Paxlet's own windows, until unwatch(); a second watch
    // replaces the first.
    virtual void watch(std::function<void()> onOutsidePress) = 0;
    virtual void unwatch() = 0;
};
