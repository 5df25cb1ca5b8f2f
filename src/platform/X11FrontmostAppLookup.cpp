#include "platform/X11FrontmostAppLookup.h"

#include <QGuiApplication>

X11FrontmostAppLookup::X11FrontmostAppLookup()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    const xcb_window_t root = X11ActiveWindow::defaultRoot(x11->connection());
    if (root != XCB_WINDOW_NONE)
        m_activeWindow = std::make_unique<X11ActiveWindow>(x11->connection(), root);
}

std::optional<RunningApp> X11FrontmostAppLookup::frontmostApplication()
{
    if (!m_activeWindow)
        return std::nullopt;
    const std::optional<WindowIdentity> window = m_activeWindow->read();
    if (!window)
        return std::nullopt;
    return m_resolver.resolve(*window);
}
