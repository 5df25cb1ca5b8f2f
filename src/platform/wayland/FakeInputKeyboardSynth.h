#pragma once

#include "KeyboardSynth.h"

class WaylandKeyboard;

// Key events through KWin's fake input, as Linux key codes (EvdevKeyEvents).
// KWin offers fake input only to a program whose installed desktop entry
// asks for it.
class FakeInputKeyboardSynth : public KeyboardSynth {
public:
    explicit FakeInputKeyboardSynth(WaylandKeyboard& keyboard);

    bool isAvailable() override;
    void postKey(QKeyCombination keys, bool down) override;
    QString unavailableReason() const override;

private:
    WaylandKeyboard& m_keyboard;
    bool m_authenticated = false;
};
