#include "GnomeDesktop.h"

#include "DBusNotifier.h"
#include "DataPaths.h"
#include "GnomeKeyBinding.h"
#include "NoFrontmostAppLookup.h"
#include "PortalKeyboardSynth.h"
#include "SystemLog.h"
#include "WaylandCompositor.h"
#include "WaylandKeyboardLayout.h"
#include "WaylandPointerWatch.h"
#include "WaylandWindowApps.h"
#include "WaylandWindowFocus.h"
#include "XwaylandPasteboard.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace GnomeDesktop {

DesktopBackend create()
{
    DesktopBackend backend;
    auto pasteboard = std::make_unique<XwaylandPasteboard>(QGuiApplication::clipboard());
    if (!pasteboard->isWatching()) {
        SystemLog::write(QStringLiteral("Paxlet: Xwayland (DISPLAY=") + qEnvironmentVariable("DISPLAY")
                         + QStringLiteral(") ist nicht erreichbar oder ohne XFixes; Kopiertes wird erst aufgezeichnet, "
                                          "wenn es erreichbar ist"));
    }
    backend.pasteboard = std::move(pasteboard);
    auto layout = std::make_unique<WaylandKeyboardLayout>();
    backend.keyboard = std::make_unique<PortalKeyboardSynth>(layout->keyboard().keymap(), QDBusConnection::sessionBus(),
                                                             DataPaths::configFolder());
    backend.hotKeys = std::make_unique<GnomeKeyBinding>(layout->keyboard(), QCoreApplication::applicationFilePath(),
                                                        GnomeCustomShortcut());
    backend.keyboardLayout = std::move(layout);
    backend.windows = std::make_unique<WaylandWindowFocus>();
    backend.frontmost = std::make_unique<NoFrontmostAppLookup>();
    backend.windowApps = std::make_unique<WaylandWindowApps>(false);
    backend.pointer = std::make_unique<WaylandPointerWatch>();
    backend.compositor = std::make_unique<WaylandCompositor>();
    backend.notifier = std::make_unique<DBusNotifier>();
    return backend;
}

} // namespace GnomeDesktop
