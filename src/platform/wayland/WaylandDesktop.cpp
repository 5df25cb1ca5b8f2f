#include "WaylandDesktop.h"

#include "CompositorKeyBinding.h"
#include "DBusNotifier.h"
#include "DataControlPasteboard.h"
#include "FakeInputKeyboardSynth.h"
#include "KGlobalAccelHotKeyService.h"
#include "KWinFrontmostAppLookup.h"
#include "NoFrontmostAppLookup.h"
#include "SwayFrontmostAppLookup.h"
#include "VirtualKeyboardSynth.h"
#include "WaylandCompositor.h"
#include "WaylandGlobals.h"
#include "WaylandKeyboardLayout.h"
#include "WaylandPointerWatch.h"
#include "WaylandWindowApps.h"
#include "WaylandWindowFocus.h"

namespace WaylandDesktop {

namespace {

// wlroots' virtual keyboard where offered, else KWin's fake input.
std::unique_ptr<KeyboardSynth> keyboardSynth(WaylandKeyboard& keyboard)
{
    if (!keyboard.virtualKeyboards() && keyboard.fakeInput())
        return std::make_unique<FakeInputKeyboardSynth>(keyboard);
    return std::make_unique<VirtualKeyboardSynth>(keyboard);
}

} // namespace

bool offersDataControl()
{
    return WaylandGlobals().offers(zwlr_data_control_manager_v1_interface);
}

DesktopBackend create()
{
    DesktopBackend backend;
    auto clipboard = std::make_unique<DataControlClipboard>();
    clipboard->start();
    backend.pasteboard = std::make_unique<DataControlPasteboard>(std::move(clipboard));
    auto layout = std::make_unique<WaylandKeyboardLayout>();
    backend.keyboard = keyboardSynth(layout->keyboard());
    const bool sway = SwayFrontmostAppLookup::available();
    // Plasma holds global keys for its clients; elsewhere the user binds one.
    if (!sway && KGlobalAccelHotKeyService::available(QDBusConnection::sessionBus()))
        backend.hotKeys = std::make_unique<KGlobalAccelHotKeyService>(*layout, QDBusConnection::sessionBus());
    else
        backend.hotKeys = std::make_unique<CompositorKeyBinding>(layout->keyboard(), sway);
    backend.keyboardLayout = std::move(layout);
    backend.windows = std::make_unique<WaylandWindowFocus>();
    const bool kwin = !sway && KWinFrontmostAppLookup::available(QDBusConnection::sessionBus());
    if (sway)
        backend.frontmost = std::make_unique<SwayFrontmostAppLookup>();
    else if (kwin)
        backend.frontmost = std::make_unique<KWinFrontmostAppLookup>(QDBusConnection::sessionBus());
    else
        backend.frontmost = std::make_unique<NoFrontmostAppLookup>();
    backend.windowApps = std::make_unique<WaylandWindowApps>(sway || kwin);
    backend.pointer = std::make_unique<WaylandPointerWatch>();
    backend.compositor = std::make_unique<WaylandCompositor>();
    backend.notifier = std::make_unique<DBusNotifier>();
    return backend;
}

} // namespace WaylandDesktop
