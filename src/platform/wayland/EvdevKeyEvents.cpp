#include "EvdevKeyEvents.h"

#include "X11Keys.h"
#include "XkbKeymap.h"

#include <linux/input-event-codes.h>

#include <array>

namespace EvdevKeyEvents {

namespace {

// wl_keyboard's keycodes are evdev's, XKB's are eight more.
constexpr xkb_keycode_t evdevOffset = 8;

struct ModifierKeys {
    Qt::KeyboardModifier modifier;
    uint32_t left;
    uint32_t right;
};

constexpr std::array<ModifierKeys, 4> modifierKeys{{
    {Qt::ControlModifier, KEY_LEFTCTRL, KEY_RIGHTCTRL},
    {Qt::ShiftModifier, KEY_LEFTSHIFT, KEY_RIGHTSHIFT},
    {Qt::AltModifier, KEY_LEFTALT, KEY_RIGHTALT},
    {Qt::MetaModifier, KEY_LEFTMETA, KEY_RIGHTMETA},
}};

} // namespace

std::vector<KeyEvent> events(const XkbKeymap& keymap, QKeyCombination keys, bool down)
{
    const xkb_keysym_t keysym = X11Keys::keysym(keys);
    std::optional<xkb_keycode_t> keycode = keymap.keycodeTyping(keysym);
    if (!keycode)
        keycode = XkbKeymap::compile("").keycodeTyping(keysym);
    if (!keysym || !keycode)
        return {};
    const uint32_t key = *keycode - evdevOffset;
    const Qt::KeyboardModifiers wanted = keys.keyboardModifiers();
    std::vector<KeyEvent> events;
    if (down) {
        for (const ModifierKeys& modifier : modifierKeys) {
            if (!wanted.testFlag(modifier.modifier)) {
                events.push_back({modifier.left, false});
                events.push_back({modifier.right, false});
            }
        }
        for (const ModifierKeys& modifier : modifierKeys) {
            if (wanted.testFlag(modifier.modifier))
                events.push_back({modifier.left, true});
        }
        events.push_back({key, true});
    } else {
        events.push_back({key, false});
        for (const ModifierKeys& modifier : modifierKeys) {
            if (wanted.testFlag(modifier.modifier))
                events.push_back({modifier.left, false});
        }
    }
    return events;
}

} // namespace EvdevKeyEvents
