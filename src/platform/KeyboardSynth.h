#pragma once

#include <QtGlobal>

// Synthesised key events for whichever application has the keyboard, in the
// terms the stored shortcuts use: macOS virtual key codes and event-flag bits
// (MacKeyCodes). Called on the main thread only.
class KeyboardSynth {
public:
    virtual ~KeyboardSynth() = default;

    // Whether synthesised events reach other applications at all.
    virtual bool isAvailable() = 0;
    // Posts one key press (`down`) or release that carries exactly the
    // modifiers in `flags`. An event that cannot be made is left out.
    virtual void postKey(quint32 keyCode, bool down, quint64 flags) = 0;
};
