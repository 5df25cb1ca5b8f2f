#pragma once

#include <QKeyCombination>
#include <QString>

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
    // Where the desktop asks the user whether a program may type keys:
    // asks, once; the answer arrives later, as isAvailable(). Nothing to do
    // elsewhere.
    virtual void requestAccess() {}
    // Whether the user's refusal (or a failure) can be asked again now, and
    // asking again, at the user's request.
    virtual bool canAskAgain() const { return false; }
    virtual void askAgain() {}
    // Why synthesised events do not reach other applications now, in
    // German; empty when they do or there is nothing to add to the help.
    virtual QString unavailableReason() const { return {}; }
};
