#pragma once

#include "PointerWatch.h"

// A desktop where tests press the mouse outside Paxlet's windows.
class FakePointerWatch : public PointerWatch {
public:
    void watch(std::function<void()> onOutsidePress) override { watcher = std::move(onOutsidePress); }
    void unwatch() override { watcher = nullptr; }

    void pressOutside()
    {
        if (watcher)
            watcher();
    }

    std::function<void()> watcher;
};
