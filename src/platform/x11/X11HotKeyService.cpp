#include "X11HotKeyService.h"

#include "SystemLog.h"
#include "X11Display.h"
#include "X11KeyboardLayout.h"
#include "X11Keys.h"

#include <QGuiApplication>

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The eight modifier bits of a key event's state, without the buttons.
constexpr quint16 allModifiers = 0xff;

struct FreeKeySymbols {
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};
using KeySymbols = std::unique_ptr<xcb_key_symbols_t, FreeKeySymbols>;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Every keycode that types `keysym` on the current keyboard map.
QList<xcb_keycode_t> keycodesOf(xcb_key_symbols_t* symbols, xcb_keysym_t keysym)
{
    QList<xcb_keycode_t> keycodes;
    if (keysym == 0)
        return keycodes;
    Reply<xcb_keycode_t> list(xcb_key_symbols_get_keycode(symbols, keysym), &std::free);
    for (const xcb_keycode_t* code = list.get(); code && *code != XCB_NO_SYMBOL; ++code)
        keycodes.append(*code);
    return keycodes;
}

// The modifier bit NumLock sets; 0 when the modifier map has none.
quint16 numLockMask(xcb_connection_t* connection, xcb_key_symbols_t* symbols)
{
    const QList<xcb_keycode_t> numLockKeys = keycodesOf(symbols, XK_Num_Lock);
    Reply<xcb_get_modifier_mapping_reply_t> map(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr), &std::free);
    if (!map || numLockKeys.isEmpty())
        return 0;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(map.get());
    const int perModifier = map->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            if (numLockKeys.contains(keycodes[modifier * perModifier + i]))
                return quint16(1u << modifier);
        }
    }
    return 0;
}

} // namespace

X11HotKeyService::X11HotKeyService(X11KeyboardLayout& layout, QObject* parent)
    : HotKeyService(parent)
    , m_layout(layout)
{
    // Other platforms (offscreen, Wayland) have no connection.
    m_connection = X11Display::connection();
    if (!m_connection)
        return;
    m_root = X11Display::root(m_connection);
    qGuiApp->installNativeEventFilter(this);
    connect(&m_layout, &KeyboardLayout::changed, this, &X11HotKeyService::grabAgain);
}

X11HotKeyService::~X11HotKeyService()
{
    unregisterHotKey();
}

int X11HotKeyService::registerHotKey(const KeyPosition& key, Qt::KeyboardModifiers modifiers)
{
    unregisterHotKey();
    if (!m_connection)
        return XCB_IMPLEMENTATION;
    const Combination combination{key, modifiers};
    const std::optional<Grab> wanted = grabFor(combination);
    if (!wanted)
        return XCB_VALUE;
    const int status = take(*wanted);
    if (status == 0)
        m_combination = combination;
    return status;
}

std::optional<X11HotKeyService::Grab> X11HotKeyService::grabFor(const Combination& combination) const
{
    const std::optional<xcb_keycode_t> keycode = m_layout.keycode(combination.key);
    if (!keycode)
        return std::nullopt;
    const KeySymbols symbols(xcb_key_symbols_alloc(m_connection));
    return Grab{*keycode, X11Keys::modifierMask(combination.modifiers),
                quint16(XCB_MOD_MASK_LOCK | numLockMask(m_connection, symbols.get()))};
}

int X11HotKeyService::take(const Grab& grab)
{
    std::vector<xcb_void_cookie_t> cookies;
    for (const quint16 modifiers : lockVariants(grab)) {
        cookies.push_back(xcb_grab_key_checked(m_connection, false, m_root, modifiers, grab.keycode,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    int status = 0;
    for (const xcb_void_cookie_t cookie : cookies) {
        Reply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie), &std::free);
        if (error && status == 0)
            status = error->error_code;
    }
    if (status != 0) {
        // Some variants may have been granted; none may stay.
        ungrab(grab);
        return status;
    }
    m_grab = grab;
    return 0;
}

void X11HotKeyService::grabAgain()
{
    // The key place may sit on another keycode now, and NumLock on another
    // modifier bit.
    if (!m_combination)
        return;
    const std::optional<Grab> wanted = grabFor(*m_combination);
    // A layout switch keeps the keycodes: the grab stays, and no press can
    // slip between giving it up and taking it again.
    if (wanted && m_grab && *wanted == *m_grab)
        return;
    if (m_grab)
        ungrab(*m_grab);
    m_grab.reset();
    m_held = false;
    const int status = wanted ? take(*wanted) : XCB_VALUE;
    if (status != 0) {
        SystemLog::write(QStringLiteral("Paxlet: Tastenkürzel nach dem Tastaturwechsel nicht wieder registriert (")
                         + QString::number(status) + u')');
    }
}

void X11HotKeyService::unregisterHotKey()
{
    m_combination.reset();
    if (!m_grab)
        return;
    ungrab(*m_grab);
    m_grab.reset();
    m_held = false;
    m_releaseTime.reset();
}

bool X11HotKeyService::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_grab || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const quint8 type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (type == XCB_KEY_RELEASE) {
        if (key->detail == m_grab->keycode) {
            m_held = false;
            m_releaseTime = key->time;
        }
        return false;
    }
    if (!matches(key->detail, key->state))
        return false;
    // Holding the key repeats it: either as further presses (detectable
    // auto-repeat) or as a release and a press at the same server time.
    const bool repeated = m_held || m_releaseTime == key->time;
    m_held = true;
    if (!repeated)
        emit pressed();
    return true;
}

QList<quint16> X11HotKeyService::lockVariants(const Grab& grab) const
{
    // The combination with every subset of the lock bits.
    QList<quint16> variants;
    for (quint16 locks = grab.lockMask;; locks = (locks - 1) & grab.lockMask) {
        variants.append(grab.modifiers | locks);
        if (locks == 0)
            return variants;
    }
}

void X11HotKeyService::ungrab(const Grab& grab)
{
    for (const quint16 modifiers : lockVariants(grab))
        xcb_ungrab_key(m_connection, grab.keycode, m_root, modifiers);
    xcb_flush(m_connection);
}

bool X11HotKeyService::matches(xcb_keycode_t keycode, quint16 state) const
{
    return keycode == m_grab->keycode && (state & allModifiers & ~m_grab->lockMask) == m_grab->modifiers;
}
