#include "platform/X11FrontmostAppLookup.h"

#include <QGuiApplication>

#include <cstdlib>

namespace {

// The root window of the screen named by $DISPLAY.
xcb_window_t rootWindow(xcb_connection_t* connection)
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
        if (i == screen)
            return it.data->root;
    }
    return XCB_WINDOW_NONE;
}

} // namespace

X11FrontmostAppLookup::X11FrontmostAppLookup()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    const xcb_window_t root = rootWindow(x11->connection());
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
