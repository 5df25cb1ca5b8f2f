#pragma once

#include "WindowFocus.h"

#include <QMetaObject>

// Windows on Wayland, as far as a client may know them: whether one of its
// own windows has the keyboard. Another client's window cannot be named or
// activated; the compositor gives the keyboard back to the window the user
// was in when the panel closes. So the window before the panel is "the
// other window", active whenever none of Paxlet's windows has the keyboard.
class WaylandWindowFocus : public WindowFocus {
public:
    ~WaylandWindowFocus() override;

    std::optional<WindowId> activeForeignWindow() override;
    bool exists(WindowId) override { return true; }
    bool isActive(WindowId window) override;
    void activate(WindowId) override {}
    void watch(std::function<void()> onActivation) override;
    void unwatch() override;

private:
    QMetaObject::Connection m_watch;
};
