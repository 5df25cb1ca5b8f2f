#pragma once

#include "WindowApps.h"

// Wayland lists no other clients' windows to a client and lets it pick
// none: there are no window programs to offer, and a pick ends at once
// without one. Whether the compositor names the application in front is
// the compositor's (sway tells through its IPC, KWin to a script).
class WaylandWindowApps : public WindowApps {
public:
    explicit WaylandWindowApps(bool knowsFrontmost) : m_knowsFrontmost(knowsFrontmost) {}

    QList<RunningApp> runningApplications() override { return {}; }
    bool knowsFrontmost() const override { return m_knowsFrontmost; }
    bool canPickWindow() const override { return false; }
    void pickWindow(Picked done) override;

private:
    bool m_knowsFrontmost;
};
