#pragma once

#include "KeyboardSynth.h"

#include <QByteArray>

class WaylandKeyboard;
struct zwp_virtual_keyboard_v1;

// Key events through the compositor's virtual keyboard (wlroots): a
// keyboard of its own, made on first use, that types with the seat's keymap
// where that has the key, else with the system's default layout; a keymap
// is uploaded whenever it differs from the one the device has. A key goes down with
// exactly the modifiers it asks for, whatever the user still holds on the
// physical keyboard, and the modifiers are let go with it.
class VirtualKeyboardSynth : public KeyboardSynth {
public:
    explicit VirtualKeyboardSynth(WaylandKeyboard& keyboard);
    ~VirtualKeyboardSynth() override;
    VirtualKeyboardSynth(const VirtualKeyboardSynth&) = delete;
    VirtualKeyboardSynth& operator=(const VirtualKeyboardSynth&) = delete;

    bool isAvailable() override;
    void postKey(QKeyCombination keys, bool down) override;

private:
    // Whether the device now types with `keymap`.
    bool typeWith(const QByteArray& keymap);
    void upload(const QByteArray& keymap);

    WaylandKeyboard& m_keyboard;
    zwp_virtual_keyboard_v1* m_device = nullptr;
    QByteArray m_uploaded;
};
