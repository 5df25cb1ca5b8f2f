#pragma once

#include "WindowFocus.h"

#include <QList>
#include <QSet>

// A desktop of numbered windows; tests say which one is active and which
// exist, and see the activation requests.
class FakeWindowFocus : public WindowFocus {
public:
    std::optional<WindowId> activeForeignWindow() override { return active; }
    bool exists(WindowId window) override { return existing.contains(window); }
    bool isActive(WindowId window) override { return active == window; }
    void activate(WindowId window) override { activated.append(window); }
    void watch(std::function<void()> onActivation) override { watcher = std::move(onActivation); }
    void unwatch() override { watcher = nullptr; }

    // Another window becomes active, as the window manager would report.
    void activateOther(WindowId window)
    {
        active = window;
        if (watcher)
            watcher();
    }

    std::optional<WindowId> active;
    QSet<WindowId> existing;
    QList<WindowId> activated;
    std::function<void()> watcher;
};
