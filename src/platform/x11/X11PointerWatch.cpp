#include "X11PointerWatch.h"

#include "X11Display.h"

#include <QGuiApplication>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <xcb/xinput.h>

#include <cstdlib>

namespace {

// The buttons whose press closes what watches: left and right.
constexpr uint32_t leftButton = 1;
constexpr uint32_t rightButton = 3;
// How deep below the root the windows under the pointer are searched for
// one of ours: a top-level window sits at most a few frames down.
constexpr int deepestWindow = 6;

} // namespace

X11PointerWatch::X11PointerWatch()
{
    // Only where the application itself runs on X11.
    if (!X11Display::connection())
        return;
    int screen = 0;
    m_connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    m_root = X11Display::root(m_connection);
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(m_connection, &xcb_input_id);
    auto* version = xcb_input_xi_query_version_reply(m_connection, xcb_input_xi_query_version(m_connection, 2, 2),
                                                     nullptr);
    const bool usable = input && input->present && version && version->major_version >= 2 && m_root != XCB_WINDOW_NONE;
    std::free(version);
    if (!usable) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    m_inputOpcode = input->major_opcode;
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
}

X11PointerWatch::~X11PointerWatch()
{
    m_notifier.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
}

void X11PointerWatch::watch(std::function<void()> onOutsidePress)
{
    m_onOutsidePress = std::move(onOutsidePress);
    selectPresses(true);
}

void X11PointerWatch::unwatch()
{
    m_onOutsidePress = nullptr;
    selectPresses(false);
}

void X11PointerWatch::selectPresses(bool selected)
{
    if (!m_connection)
        return;
    // From every device: the server may send a press from the physical
    // device and again from the pointer it drives; one is enough here.
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL, 1}, selected ? uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS) : 0u};
    xcb_input_xi_select_events(m_connection, m_root, 1, &mask.head);
    xcb_flush(m_connection);
    // Presses heard before a new watch began are not its business.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
}

void X11PointerWatch::readEvents()
{
    bool outside = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        outside = outside || (m_onOutsidePress && isOutsidePress(*event));
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection)) {
        // The server went away; Qt's own connection ends the application.
        m_notifier->setEnabled(false);
        return;
    }
    // The callback runs once the events have been read: it may unwatch.
    if (outside) {
        QTimer::singleShot(0, m_notifier.get(), [this] {
            if (m_onOutsidePress)
                m_onOutsidePress();
        });
    }
}

bool X11PointerWatch::isOutsidePress(const xcb_generic_event_t& event) const
{
    if ((event.response_type & ~0x80) != XCB_GE_GENERIC)
        return false;
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (generic.extension != m_inputOpcode || generic.event_type != XCB_INPUT_RAW_BUTTON_PRESS)
        return false;
    const auto& press = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event);
    if (press.detail != leftButton && press.detail != rightButton)
        return false;
    return !pointerOverOwnWindow();
}

bool X11PointerWatch::pointerOverOwnWindow() const
{
    QSet<xcb_window_t> own;
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow* window : windows) {
        if (window->handle() && window->isVisible())
            own.insert(xcb_window_t(window->winId()));
    }
    xcb_window_t window = m_root;
    for (int depth = 0; depth < deepestWindow && !own.isEmpty(); ++depth) {
        auto* pointer = xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, window), nullptr);
        const xcb_window_t child = pointer ? pointer->child : xcb_window_t(XCB_WINDOW_NONE);
        std::free(pointer);
        if (child == XCB_WINDOW_NONE)
            return false;
        if (own.contains(child))
            return true;
        window = child;
    }
    return false;
}
