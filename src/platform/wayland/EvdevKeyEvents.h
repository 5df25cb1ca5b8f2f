#pragma once

#include <QKeyCombination>

#include <cstdint>
#include <vector>

class XkbKeymap;

// Key events as Linux input key codes, for compositors that read them with
// the seat's keymap as if they came from a keyboard of the seat (KWin's
// fake input, the RemoteDesktop portal). Modifiers are keys like any other:
// a key goes down after the modifier keys it does not ask for are let go
// (the user may still hold Shift from Shift+Return) and the ones it asks
// for are pressed, and those go up with it.
namespace EvdevKeyEvents {

struct KeyEvent {
    uint32_t code; // Linux input key code
    bool pressed;

    bool operator==(const KeyEvent&) const = default;
};

// The key events of one press (`down`) or release of `keys` on a seat with
// `keymap`: the key that types the key's character there, else the key that
// types it on the system's default layout; none when neither has it.
std::vector<KeyEvent> events(const XkbKeymap& keymap, QKeyCombination keys, bool down);

} // namespace EvdevKeyEvents
