#pragma once

#include "KeyboardSynth.h"

#include <optional>
#include <vector>

struct xcb_connection_t;

// Key events through the X server's XTest extension, on a connection of its
// own to $DISPLAY. Key codes become keysyms as for the hot key
// (X11HotKeyService::keysym), then the first keycode that types the keysym
// on the current keyboard map. Modifier flags map as Qt maps them: Command
// is Control, Option is Alt (Mod1), Control is Super (Mod4). Fake events
// combine with the keys the user physically holds, so before a key goes
// down, held modifier keys that the event must not carry are released
// (Shift still held from Shift-Return would turn Ctrl+V into Ctrl+Shift+V),
// and the modifiers it must carry are pressed unless already held; those
// are let go again with the key.
class X11KeyboardSynth : public KeyboardSynth {
public:
    X11KeyboardSynth();
    ~X11KeyboardSynth() override;
    X11KeyboardSynth(const X11KeyboardSynth&) = delete;
    X11KeyboardSynth& operator=(const X11KeyboardSynth&) = delete;

    bool isAvailable() override;
    void postKey(quint32 keyCode, bool down, quint64 flags) override;

private:
    bool connect();
    std::optional<quint8> keycodeFor(quint32 keyCode);
    void press(quint32 keyCode, quint64 flags);
    void release(quint32 keyCode);
    void fake(bool down, quint8 keycode);

    xcb_connection_t* m_connection = nullptr;
    // Modifier keys pressed for the key that is down, to be let go with it.
    std::vector<quint8> m_pressedModifiers;
};
