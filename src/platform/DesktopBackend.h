#pragma once

#include "Compositor.h"
#include "FrontmostAppLookup.h"
#include "HotKeyService.h"
#include "KeyboardLayout.h"
#include "KeyboardSynth.h"
#include "Notifier.h"
#include "Pasteboard.h"
#include "PointerWatch.h"
#include "WindowApps.h"
#include "WindowFocus.h"

#include <memory>

// What one kind of desktop session (X11 today) provides: the clipboard, the
// keyboard layout, the global hot key, synthesised keys, the windows of
// other applications and their programs, the application in front, clicks
// anywhere on the desktop, how windows are drawn and how notifications reach
// the user. The application picks one backend at start and hands its parts
// to whoever needs them.
struct DesktopBackend {
    std::unique_ptr<Pasteboard> pasteboard;
    // Before the hot keys, which follow it.
    std::unique_ptr<KeyboardLayout> keyboardLayout;
    std::unique_ptr<HotKeyService> hotKeys;
    std::unique_ptr<KeyboardSynth> keyboard;
    std::unique_ptr<WindowFocus> windows;
    std::unique_ptr<FrontmostAppLookup> frontmost;
    std::unique_ptr<WindowApps> windowApps;
    std::unique_ptr<PointerWatch> pointer;
    std::unique_ptr<Compositor> compositor;
    std::unique_ptr<Notifier> notifier;
};
