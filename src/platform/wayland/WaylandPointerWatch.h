#pragma once

#include "PointerWatch.h"

// Wayland shows a client no clicks into other clients' windows. A click
// there takes the keyboard from Paxlet's window, which WaylandWindowFocus
// reports instead, so there is nothing to watch here.
class WaylandPointerWatch : public PointerWatch {
public:
    void watch(std::function<void()>) override {}
    void unwatch() override {}
};
