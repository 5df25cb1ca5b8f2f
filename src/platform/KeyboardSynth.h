#pragma once

#include <QKeyCombination>

// Synthesised key events for whichever application has the keyboard, as Qt
// keys and modifiers. Called on the main thread only.
class KeyboardSynth {
public:
    virtual ~KeyboardSynth() = default;

    // Whether synthesised events reach other applications at all.
    virtual bool isAvailable() = 0;
    // Posts one press (`down`) or release of the key in `keys` that carries
    // exactly its Ctrl, Alt, Meta and Shift; Qt::KeypadModifier picks the
    // keypad's key. An event that cannot be made is left out.
    virtual void postKey(QKeyCombination keys, bool down) = 0;
};
