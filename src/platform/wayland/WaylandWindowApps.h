#pragma once

#include "WindowApps.h"

// Wayland lists no other clients' windows to a client and lets it pick
// none: there are no window programs to offer, and a pick ends at once
// without one.
class WaylandWindowApps : public WindowApps {
public:
    QList<RunningApp> runningApplications() override { return {}; }
    void pickWindow(Picked done) override;
};
