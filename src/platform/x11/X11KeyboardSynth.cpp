#include "X11KeyboardSynth.h"

#include "MacKeyCodes.h"
#include "X11HotKeyService.h"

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

// The modifiers a fake key event may adjust, by X modifier index, with the
// event flag that asks for each. Lock and Mod2 (Num Lock) are states, not
// held keys, and stay as they are.
struct Modifier {
    int index;
    quint64 flag;
};
constexpr std::array<Modifier, 6> adjustable{{
    {XCB_MAP_INDEX_SHIFT, MacKeyCodes::shiftFlag},
    {XCB_MAP_INDEX_CONTROL, MacKeyCodes::commandFlag},
    {XCB_MAP_INDEX_1, MacKeyCodes::optionFlag},
    {XCB_MAP_INDEX_3, 0},
    {XCB_MAP_INDEX_4, MacKeyCodes::controlFlag},
    {XCB_MAP_INDEX_5, 0},
}};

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

void X11KeyboardSynth::postKey(quint32 keyCode, bool down, quint64 flags)
{
    if (!isAvailable())
        return;
    if (down)
        press(keyCode, flags);
    else
        release(keyCode);
    xcb_flush(m_connection);
}

// The keyboard mapping is read afresh each time: the user may switch layouts.
std::optional<quint8> X11KeyboardSynth::keycodeFor(quint32 keyCode)
{
    const xcb_keysym_t keysym = X11HotKeyService::keysym(keyCode);
    if (!keysym)
        return std::nullopt;
    const std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(m_connection), &xcb_key_symbols_free);
    const auto keycodes = owned(xcb_key_symbols_get_keycode(symbols.get(), keysym));
    if (!keycodes || !keycodes.get()[0])
        return std::nullopt;
    return keycodes.get()[0];
}

void X11KeyboardSynth::press(quint32 keyCode, quint64 flags)
{
    const std::optional<quint8> keycode = keycodeFor(keyCode);
    const auto mapping = owned(xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    const auto keymap = owned(xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr));
    if (!keycode || !mapping || !keymap)
        return;

    const auto isHeld = [&](xcb_keycode_t code) { return code && (keymap->keys[code / 8] & (1 << (code % 8))); };
    const xcb_keycode_t* modifierKeys = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (const Modifier& modifier : adjustable) {
        const xcb_keycode_t* keys = modifierKeys + modifier.index * perModifier;
        const xcb_keycode_t* end = keys + perModifier;
        if (!(flags & modifier.flag)) {
            std::for_each(keys, end, [&](xcb_keycode_t code) {
                if (isHeld(code))
                    fake(false, code);
            });
        } else if (std::none_of(keys, end, isHeld)) {
            const xcb_keycode_t* first = std::find_if(keys, end, [](xcb_keycode_t code) { return code != 0; });
            if (first != end) {
                fake(true, *first);
                m_pressedModifiers.push_back(*first);
            }
        }
    }
    fake(true, *keycode);
}

void X11KeyboardSynth::release(quint32 keyCode)
{
    if (const std::optional<quint8> keycode = keycodeFor(keyCode))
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
