#pragma once

#include "KeyPosition.h"

#include <QByteArray>
#include <QString>
#include <Qt>

#include <optional>

class KeyboardLayout;

// The global key combination that summons the panel: a key place with Qt's
// modifiers (Meta is the Super key). The combination stays on its key when
// the layout changes; the text shown for it follows the layout.
struct Shortcut {
    KeyPosition key;
    Qt::KeyboardModifiers modifiers;
    // The text the settings file keeps, as the layout of the time showed it.
    QString display;

    // The same key with the same modifiers: the text follows the layout and
    // does not count.
    bool operator==(const Shortcut& other) const { return key == other.key && modifiers == other.modifiers; }

    // Strg+Alt+V: Ctrl and Alt with the key that is V on a US keyboard.
    static Shortcut defaultShortcut();

    // The shortcut a key press makes; none when neither Ctrl, Alt nor Super
    // is held or the settings file cannot store the key. Shift counts, other
    // modifiers are dropped. `character` is what the layout types on the key.
    static std::optional<Shortcut> fromKeyPress(const KeyPosition& key, Qt::KeyboardModifiers modifiers,
                                                const QString& character);

    // The text as the active layout shows the combination ("Strg+Alt+Ö").
    QString text(const KeyboardLayout& layout) const;

    // Compact JSON with the keys "keyCode", "carbonModifiers" and "display":
    // the key as a macOS virtual key code, the modifiers as Carbon bits
    // (MacKeyCodes). None for a key without such a code; fromKeyPress and
    // fromJson never give one.
    std::optional<QByteArray> toJson() const;
    // None unless all three keys are present with the right types, the
    // numbers are whole and fit 32 bits unsigned, the key code names a key
    // and the bits name only Command, Option, Control and Shift. A display
    // text in the key symbols older versions wrote is written anew.
    static std::optional<Shortcut> fromJson(const QByteArray& json);
};
