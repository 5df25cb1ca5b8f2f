#pragma once

#include "KeyboardSynth.h"

#include <optional>
#include <vector>

struct xcb_connection_t;

// Key events through the X server's XTest extension, on a connection of its
// own to $DISPLAY. Qt keys become keysyms as for the hot key (X11Keys), then
// the first keycode that types the keysym on the current keyboard map;
// modifiers map as Qt maps them: Ctrl is Control, Alt is Mod1, Meta is
// Super (Mod4). Fake events combine with the keys the user physically holds,
// so before a key goes down, held modifier keys that the event must not
// carry are released (Shift still held from Shift-Return would turn Ctrl+V
// into Ctrl+Shift+V), and the modifiers it must carry are pressed unless
// already held; those are let go again with the key.
class X11KeyboardSynth : public KeyboardSynth {
public:
    X11KeyboardSynth();
    ~X11KeyboardSynth() override;
    X11KeyboardSynth(const X11KeyboardSynth&) = delete;
    X11KeyboardSynth& operator=(const X11KeyboardSynth&) = delete;

    bool isAvailable() override;
    void postKey(QKeyCombination keys, bool down) override;

private:
    bool connect();
    std::optional<quint8> keycodeFor(QKeyCombination keys);
    void press(QKeyCombination keys);
    void release(QKeyCombination keys);
    void fake(bool down, quint8 keycode);

    xcb_connection_t* m_connection = nullptr;
    // Modifier keys pressed for the key that is down, to be let go with it.
    std::vector<quint8> m_pressedModifiers;
};
