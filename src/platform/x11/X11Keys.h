#pragma once

#include <QKeyCombination>

#include <xcb/xcb.h>

// Qt's keys and modifiers in X terms, for the key grabs and the XTest keys.
namespace X11Keys {

// The X keysym of a Qt key; 0 (NoSymbol) for none. With Qt::KeypadModifier
// the keypad's keysym where the keypad has the key, and keys that only the
// keypad has (Enter, Clear) give theirs without it. Letters give their
// lower-case keysym, the one on the key's first level.
xcb_keysym_t keysym(QKeyCombination keys);

// The X modifier mask of Qt's modifiers, as Qt maps them: Ctrl is Control,
// Alt is Mod1, Meta is Mod4 (Super), Shift is Shift. Other modifiers give no
// bit.
quint16 modifierMask(Qt::KeyboardModifiers modifiers);

} // namespace X11Keys
