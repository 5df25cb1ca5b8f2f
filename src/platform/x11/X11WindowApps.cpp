#include "X11WindowApps.h"

#include "X11ActiveWindow.h"
#include "X11Display.h"

#include <QCoreApplication>
#include <QSet>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

// The cross of the standard cursor font, and its mask.
constexpr uint16_t crosshairGlyph = 34;

bool grabPointerWithCross(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_font_t font = xcb_generate_id(connection);
    const char name[] = "cursor";
    xcb_open_font(connection, font, uint16_t(std::strlen(name)), name);
    const xcb_cursor_t cross = xcb_generate_id(connection);
    xcb_create_glyph_cursor(connection, cross, font, font, crosshairGlyph, crosshairGlyph + 1, 0, 0, 0, 0xffff,
                            0xffff, 0xffff);
    xcb_close_font(connection, font);
    const xcb_grab_pointer_cookie_t cookie =
        xcb_grab_pointer(connection, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_NONE, cross, XCB_CURRENT_TIME);
    xcb_free_cursor(connection, cross);
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(connection, cookie, nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed;
}

} // namespace

X11WindowApps::X11WindowApps()
{
    if (xcb_connection_t* connection = X11Display::connection()) {
        const xcb_window_t root = X11Display::root(connection);
        if (root != XCB_WINDOW_NONE)
            m_windows = std::make_unique<X11ActiveWindow>(connection, root);
    }
    m_pickTimeout.setSingleShot(true);
    m_pickTimeout.setInterval(pickTimeoutMs);
    connect(&m_pickTimeout, &QTimer::timeout, this, [this] { finishPick(std::nullopt); });
}

X11WindowApps::~X11WindowApps()
{
    endPick();
}

QList<RunningApp> X11WindowApps::runningApplications()
{
    QList<RunningApp> apps;
    if (!m_windows)
        return apps;
    QSet<QString> seen;
    for (const xcb_window_t window : m_windows->clientWindows()) {
        const WindowIdentity identity = m_windows->read(window);
        if (identity.pid == quint32(QCoreApplication::applicationPid()))
            continue;
        const RunningApp app = m_resolver.resolve(identity);
        if (!app.bundleID || app.bundleID->isEmpty() || seen.contains(*app.bundleID))
            continue;
        seen.insert(*app.bundleID);
        apps.append(app);
    }
    return apps;
}

void X11WindowApps::pickWindow(Picked done)
{
    finishPick(std::nullopt);
    m_done = std::move(done);
    int screen = 0;
    m_pickConnection = xcb_connect(nullptr, &screen);
    const xcb_window_t root =
        xcb_connection_has_error(m_pickConnection) ? xcb_window_t(XCB_WINDOW_NONE) : X11Display::root(m_pickConnection);
    if (root == XCB_WINDOW_NONE || !grabPointerWithCross(m_pickConnection, root)) {
        // Another program holds the pointer, or there is no X server.
        QTimer::singleShot(0, this, [this] { finishPick(std::nullopt); });
        return;
    }
    // Any key cancels; without the keyboard a click still does.
    xcb_grab_keyboard(m_pickConnection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_flush(m_pickConnection);
    m_pickWindows = std::make_unique<X11ActiveWindow>(m_pickConnection, root);
    m_pickEvents = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_pickConnection), QSocketNotifier::Read);
    connect(m_pickEvents.get(), &QSocketNotifier::activated, this, &X11WindowApps::readEvents);
    m_pickTimeout.start();
}

void X11WindowApps::readEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_pickConnection)) {
        const uint8_t type = event->response_type & 0x7f;
        xcb_window_t clicked = XCB_WINDOW_NONE;
        if (type == XCB_BUTTON_PRESS) {
            const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
            if (press->detail == XCB_BUTTON_INDEX_1)
                clicked = press->child;
        }
        std::free(event);
        if (type != XCB_BUTTON_PRESS && type != XCB_KEY_PRESS)
            continue;
        std::optional<RunningApp> app;
        const xcb_window_t client =
            clicked == XCB_WINDOW_NONE ? xcb_window_t(XCB_WINDOW_NONE) : m_pickWindows->clientWindowIn(clicked);
        if (client != XCB_WINDOW_NONE) {
            const WindowIdentity identity = m_pickWindows->read(client);
            if (identity.pid != quint32(QCoreApplication::applicationPid()))
                app = m_resolver.resolve(identity);
        }
        finishPick(app);
        return;
    }
    if (xcb_connection_has_error(m_pickConnection))
        finishPick(std::nullopt);
}

void X11WindowApps::finishPick(const std::optional<RunningApp>& app)
{
    endPick();
    if (Picked done = std::exchange(m_done, nullptr))
        done(app);
}

void X11WindowApps::endPick()
{
    m_pickTimeout.stop();
    m_pickEvents.reset();
    m_pickWindows.reset();
    if (m_pickConnection) {
        // Closing the connection ends its grabs.
        xcb_disconnect(m_pickConnection);
        m_pickConnection = nullptr;
    }
}
