#include "X11FrontmostAppLookup.h"

#include "X11Display.h"

X11FrontmostAppLookup::X11FrontmostAppLookup()
{
    xcb_connection_t* connection = X11Display::connection();
    if (!connection)
        return;
    const xcb_window_t root = X11Display::root(connection);
    if (root != XCB_WINDOW_NONE)
        m_activeWindow = std::make_unique<X11ActiveWindow>(connection, root);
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
