#pragma once

#include <Qt>

#include <optional>

// Stored shortcuts and the panel's key handling speak in macOS virtual key
// codes (key positions of the ANSI layout) and macOS event-flag bits. This is
// the one table between those and Qt's keys and modifiers.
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

// Event flags: Ctrl is Command (0x100000), Alt is Option (0x80000), Meta is
// Control (0x40000), Shift is Shift (0x20000). Other modifiers give no flag.
quint64 eventFlags(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers modifiers(quint64 eventFlags);

inline constexpr quint64 commandFlag = 0x100000;
inline constexpr quint64 optionFlag = 0x80000;
inline constexpr quint64 controlFlag = 0x40000;
inline constexpr quint64 shiftFlag = 0x20000;

} // namespace MacKeyCodes
