#pragma once

// Brings Paxlet's own windows to the front. A tray application has no window
// of its own most of the time; it activates whatever it is showing right now
// (an update window, an alert).
class AppActivation {
public:
    virtual ~AppActivation() = default;
    virtual void activate() = 0;
};
