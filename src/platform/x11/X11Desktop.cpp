#include "X11Desktop.h"

#include "DBusNotifier.h"
#include "SystemPasteboard.h"
#include "X11Compositor.h"
#include "X11FrontmostAppLookup.h"
#include "X11HotKeyService.h"
#include "X11KeyboardLayout.h"
#include "X11KeyboardSynth.h"
#include "X11PointerWatch.h"
#include "X11WindowApps.h"
#include "X11WindowFocus.h"

#include <QGuiApplication>

namespace X11Desktop {

DesktopBackend create()
{
    DesktopBackend backend;
    backend.pasteboard = std::make_unique<SystemPasteboard>(QGuiApplication::clipboard());
    auto layout = std::make_unique<X11KeyboardLayout>();
    backend.hotKeys = std::make_unique<X11HotKeyService>(*layout);
    backend.keyboardLayout = std::move(layout);
    backend.keyboard = std::make_unique<X11KeyboardSynth>();
    backend.windows = std::make_unique<X11WindowFocus>();
    backend.frontmost = std::make_unique<X11FrontmostAppLookup>();
    backend.windowApps = std::make_unique<X11WindowApps>();
    backend.pointer = std::make_unique<X11PointerWatch>();
    backend.compositor = std::make_unique<X11Compositor>();
    backend.notifier = std::make_unique<DBusNotifier>();
    return backend;
}

} // namespace X11Desktop
