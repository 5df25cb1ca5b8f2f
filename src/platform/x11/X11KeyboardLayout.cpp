#include "X11KeyboardLayout.h"

#include "X11Display.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

// The XKB protocol header names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <memory>

namespace {

struct ContextUnref {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct StateUnref {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

// The part every XKB event starts with.
struct XkbEventHead {
    quint8 responseType;
    quint8 xkbType;
    quint16 sequence;
    xcb_timestamp_t time;
    quint8 deviceId;
};

} // namespace

X11KeyboardLayout::X11KeyboardLayout(QObject* parent)
    : KeyboardLayout(parent)
{
    m_connection = X11Display::connection();
    if (m_connection
        && xkb_x11_setup_xkb_extension(m_connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                       XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &m_xkbEventBase,
                                       nullptr)) {
        m_device = xkb_x11_get_core_keyboard_device_id(m_connection);
        // Qt's connection already receives the keyboard's XKB events.
        qGuiApp->installNativeEventFilter(this);
    } else {
        m_connection = nullptr;
    }
    reload();
}

X11KeyboardLayout::~X11KeyboardLayout() = default;

std::optional<KeyPosition> X11KeyboardLayout::position(const QKeyEvent& event) const
{
    if (event.nativeScanCode() == 0)
        return std::nullopt;
    return m_keymap.position(event.nativeScanCode());
}

QString X11KeyboardLayout::character(const KeyPosition& key) const
{
    return m_keymap.character(key);
}

std::optional<xcb_keycode_t> X11KeyboardLayout::keycode(const KeyPosition& key) const
{
    const std::optional<xkb_keycode_t> code = m_keymap.keycode(key);
    // X keycodes are one byte.
    if (!code || *code > 255)
        return std::nullopt;
    return xcb_keycode_t(*code);
}

bool X11KeyboardLayout::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const quint8 type = event->response_type & ~0x80;
    if (type == XCB_MAPPING_NOTIFY) {
        scheduleReload();
        return false;
    }
    if (type != m_xkbEventBase)
        return false;
    const auto* head = reinterpret_cast<const XkbEventHead*>(event);
    if (head->deviceId != m_device && head->xkbType != XCB_XKB_NEW_KEYBOARD_NOTIFY)
        return false;
    switch (head->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        scheduleReload();
        break;
    case XCB_XKB_STATE_NOTIFY: {
        const auto* state = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
        if (state->group != m_keymap.activeLayout()) {
            m_keymap.setActiveLayout(state->group);
            emit changed();
        }
        break;
    }
    default:
        break;
    }
    // Qt follows the keyboard too.
    return false;
}

void X11KeyboardLayout::scheduleReload()
{
    // setxkbmap sends a burst of notifications; one reading serves them all.
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    QTimer::singleShot(0, this, [this] {
        m_reloadPending = false;
        reload();
        emit changed();
    });
}

void X11KeyboardLayout::reload()
{
    if (!m_connection) {
        m_keymap = XkbKeymap::compile("");
        return;
    }
    const std::unique_ptr<xkb_context, ContextUnref> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context)
        return;
    xkb_keymap* keymap =
        xkb_x11_keymap_new_from_device(context.get(), m_connection, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return;
    const std::unique_ptr<xkb_state, StateUnref> state(
        xkb_x11_state_new_from_device(keymap, m_connection, m_device));
    const xkb_layout_index_t layout =
        state ? xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE) : 0;
    m_keymap = XkbKeymap(keymap, layout);
}
