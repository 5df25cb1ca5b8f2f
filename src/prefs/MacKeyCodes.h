#pragma once

#include "KeyPosition.h"

#include <QString>
#include <Qt>

#include <optional>

// Paxlet.conf stores the summoning shortcut as a macOS virtual key code (a
// key place, named after what the US ANSI layout prints there) and Carbon
// modifier bits. This is the one table between those and key places and
// Qt's modifiers; only the stored form of Shortcut uses it.
namespace MacKeyCodes {

// The key code of a key place; none for a place without one.
std::optional<quint32> fromPosition(const KeyPosition& key);
// The key place of a key code; none for an unknown code.
std::optional<KeyPosition> toPosition(quint32 keyCode);
// What the US layout prints on the key of a code, in lower case; empty for
// keys without a character and for unknown codes.
QString usCharacter(quint32 keyCode);

// Carbon bits: Ctrl is Command (0x100), Alt is Option (0x800), Meta is
// Control (0x1000), Shift is Shift (0x200). Other modifiers give no bit;
// bits other than these four give no modifiers at all.
quint32 carbonModifiers(Qt::KeyboardModifiers modifiers);
std::optional<Qt::KeyboardModifiers> modifiers(quint32 carbonBits);

} // namespace MacKeyCodes
