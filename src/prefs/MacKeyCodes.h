#pragma once

#include <Qt>

#include <optional>

// Paxlet.conf stores the summoning shortcut as a macOS virtual key code (a
// key position of the ANSI layout) and Carbon modifier bits. This is the one
// table between those and Qt's keys and modifiers; only the stored form of
// Shortcut uses it.
namespace MacKeyCodes {

// The key code of a Qt key; none for a key without one (modifier keys, keys
// missing from the ANSI layout). With Qt::KeypadModifier the digits, the
// arithmetic keys, the point and Enter give their keypad codes. Shifted
// symbols give the code of the key they are typed with ("?" gives the slash).
std::optional<quint32> fromQtKey(int qtKey, Qt::KeyboardModifiers modifiers = {});

// The Qt key a key code stands for (the unshifted symbol of a key); none for
// an unknown code. Keypad codes give the plain key: ask isKeypad.
std::optional<int> toQtKey(quint32 keyCode);
bool isKeypad(quint32 keyCode);

// Carbon bits: Ctrl is Command (0x100), Alt is Option (0x800), Meta is
// Control (0x1000), Shift is Shift (0x200). Other modifiers give no bit;
// bits other than these four give no modifiers at all.
quint32 carbonModifiers(Qt::KeyboardModifiers modifiers);
std::optional<Qt::KeyboardModifiers> modifiers(quint32 carbonBits);

} // namespace MacKeyCodes
