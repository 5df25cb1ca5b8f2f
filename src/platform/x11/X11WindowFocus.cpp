#include "X11WindowFocus.h"

#include "X11ActiveWindow.h"
#include "X11Display.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <memory>

namespace {

// Source indication of _NET_ACTIVE_WINDOW: a request on the user's behalf.
constexpr uint32_t sourceUser = 2;

} // namespace

X11WindowFocus::X11WindowFocus()
{
    m_connection = X11Display::connection();
    if (!m_connection)
        return;
    m_root = X11Display::root(m_connection);
    if (m_root == XCB_WINDOW_NONE)
        return;
    m_reader = std::make_unique<X11ActiveWindow>(m_connection, m_root);
    m_activeAtom = m_reader->activeWindowAtom();
    qGuiApp->installNativeEventFilter(this);
}

X11WindowFocus::~X11WindowFocus()
{
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

std::optional<WindowFocus::WindowId> X11WindowFocus::activeForeignWindow()
{
    const xcb_window_t window = activeWindow();
    if (window == XCB_WINDOW_NONE || isOwnWindow(window))
        return std::nullopt;
    return window;
}

bool X11WindowFocus::exists(WindowId window)
{
    if (!m_connection)
        return false;
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window),
                                                  &error);
    const bool found = reply != nullptr;
    std::free(reply);
    std::free(error);
    return found;
}

bool X11WindowFocus::isActive(WindowId window)
{
    return window != XCB_WINDOW_NONE && activeWindow() == window;
}

void X11WindowFocus::activate(WindowId window)
{
    if (!m_connection)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_activeAtom;
    message.data.data32[0] = sourceUser;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
}

void X11WindowFocus::watch(std::function<void()> onActivation)
{
    m_onActivation = std::move(onActivation);
    m_watchedFrom = activeWindow();
}

void X11WindowFocus::unwatch()
{
    m_onActivation = nullptr;
}

bool X11WindowFocus::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_onActivation || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (change->window != m_root || change->atom != m_activeAtom)
        return false;
    // The window manager may write the same value again, and passes through
    // "none" while it moves the focus; only another window counts. The
    // callback runs after the event has been handled.
    const xcb_window_t active = activeWindow();
    if (active == XCB_WINDOW_NONE || active == m_watchedFrom || isOwnWindow(active))
        return false;
    QTimer::singleShot(0, qGuiApp, [this] {
        if (m_onActivation)
            m_onActivation();
    });
    return false;
}

xcb_window_t X11WindowFocus::activeWindow()
{
    return m_reader ? m_reader->window() : xcb_window_t(XCB_WINDOW_NONE);
}

bool X11WindowFocus::isOwnWindow(xcb_window_t window) const
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow* own : windows) {
        if (own->handle() && own->winId() == window)
            return true;
    }
    return false;
}
