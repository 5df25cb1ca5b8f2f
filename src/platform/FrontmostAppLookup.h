#pragma once

#include <QString>

#include <optional>

// The application the user is working in, as far as the desktop tells.
struct RunningApp {
    std::optional<QString> bundleID;      // the desktop-entry id, else the window class
    std::optional<QString> localizedName; // the entry's name in the user's language
    bool terminal = false;                // its desktop entry names it a terminal emulator
};

// Finds the application whose window is active (frontmost) right now.
class FrontmostAppLookup {
public:
    virtual ~FrontmostAppLookup() = default;
    // Nothing when no window is active.
    virtual std::optional<RunningApp> frontmostApplication() = 0;
};
