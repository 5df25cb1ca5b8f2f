#include "X11KeyboardSynth.h"

#include "X11Keys.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// The modifiers a fake key event may adjust, by X modifier index. Lock and
// Mod2 (Num Lock) are states, not held keys, and stay as they are.
constexpr std::array<int, 6> adjustable{
    XCB_MAP_INDEX_SHIFT, XCB_MAP_INDEX_CONTROL, XCB_MAP_INDEX_1, XCB_MAP_INDEX_3, XCB_MAP_INDEX_4, XCB_MAP_INDEX_5,
};

} // namespace

X11KeyboardSynth::X11KeyboardSynth() = default;

X11KeyboardSynth::~X11KeyboardSynth()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11KeyboardSynth::connect()
{
    if (m_connection && !xcb_connection_has_error(m_connection))
        return true;
    if (m_connection)
        xcb_disconnect(m_connection);
    m_pressedModifiers.clear();
    m_connection = xcb_connect(nullptr, nullptr);
    return !xcb_connection_has_error(m_connection);
}

bool X11KeyboardSynth::isAvailable()
{
    if (!connect())
        return false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &xcb_test_id);
    return extension && extension->present;
}

void X11KeyboardSynth::postKey(QKeyCombination keys, bool down)
{
    if (!isAvailable())
        return;
    if (down)
        press(keys);
    else
        release(keys);
    xcb_flush(m_connection);
}

// The keyboard mapping is read afresh each time: the user may switch layouts.
std::optional<quint8> X11KeyboardSynth::keycodeFor(QKeyCombination keys)
{
    const xcb_keysym_t keysym = X11Keys::keysym(keys);
    if (!keysym)
        return std::nullopt;
    const std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(m_connection), &xcb_key_symbols_free);
    const auto keycodes = owned(xcb_key_symbols_get_keycode(symbols.get(), keysym));
    if (!keycodes || !keycodes.get()[0])
        return std::nullopt;
    return keycodes.get()[0];
}

void X11KeyboardSynth::press(QKeyCombination keys)
{
    const std::optional<quint8> keycode = keycodeFor(keys);
    const auto mapping = owned(xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    const auto keymap = owned(xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr));
    if (!keycode || !mapping || !keymap)
        return;

    const auto isHeld = [&](xcb_keycode_t code) { return code && (keymap->keys[code / 8] & (1 << (code % 8))); };
    const xcb_keycode_t* modifierKeys = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    const quint16 wanted = X11Keys::modifierMask(keys.keyboardModifiers());
    for (const int index : adjustable) {
        const xcb_keycode_t* begin = modifierKeys + index * perModifier;
        const xcb_keycode_t* end = begin + perModifier;
        if (!(wanted & (1u << index))) {
            std::for_each(begin, end, [&](xcb_keycode_t code) {
                if (isHeld(code))
                    fake(false, code);
            });
        } else if (std::none_of(begin, end, isHeld)) {
            const xcb_keycode_t* first = std::find_if(begin, end, [](xcb_keycode_t code) { return code != 0; });
            if (first != end) {
                fake(true, *first);
                m_pressedModifiers.push_back(*first);
            }
        }
    }
    fake(true, *keycode);
}

void X11KeyboardSynth::release(QKeyCombination keys)
{
    if (const std::optional<quint8> keycode = keycodeFor(keys))
        fake(false, *keycode);
    for (auto code = m_pressedModifiers.rbegin(); code != m_pressedModifiers.rend(); ++code)
        fake(false, *code);
    m_pressedModifiers.clear();
}

void X11KeyboardSynth::fake(bool down, quint8 keycode)
{
    xcb_test_fake_input(m_connection, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
}
