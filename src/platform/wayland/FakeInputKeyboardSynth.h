#pragma once

#include "KeyboardSynth.h"

#include <cstdint>
#include <vector>

class WaylandKeyboard;
class XkbKeymap;

// Key events through KWin's fake input. KWin reads the Linux key codes it is
// sent with the seat's keymap, as if they came from a keyboard of the seat,
// and modifiers are keys like any other: a key goes down after the modifier
// keys it does not ask for are let go (the user may still hold Shift from
// Shift+Return) and the ones it asks for are pressed, and those go up with
// it. KWin offers fake input only to a program whose installed desktop
// entry asks for it.
class FakeInputKeyboardSynth : public KeyboardSynth {
public:
    struct KeyEvent {
        uint32_t code; // Linux input key code
        bool pressed;

        bool operator==(const KeyEvent&) const = default;
    };

    explicit FakeInputKeyboardSynth(WaylandKeyboard& keyboard);

    bool isAvailable() override;
    void postKey(QKeyCombination keys, bool down) override;

    // The key events of one press (`down`) or release of `keys` on a seat
    // with `keymap`: the key that types the key's character there, else the
    // key that types it on the system's default layout; none when neither
    // has it.
    static std::vector<KeyEvent> events(const XkbKeymap& keymap, QKeyCombination keys, bool down);

private:
    WaylandKeyboard& m_keyboard;
    bool m_authenticated = false;
};
