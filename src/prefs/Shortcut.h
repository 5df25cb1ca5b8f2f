#pragma once

#include <QByteArray>
#include <QKeyCombination>
#include <QString>

#include <optional>

class QKeyEvent;

// The global key combination that summons the panel and the text shown to
// the user for it, for example Ctrl+Alt+V shown as "⌥⌘V". Qt::KeypadModifier
// marks a key of the keypad.
struct Shortcut {
    QKeyCombination keys;
    QString display;

    bool operator==(const Shortcut&) const = default;

    // Option-Command-V.
    static Shortcut defaultShortcut();

    // The shortcut a key press makes; none when neither Control, Option nor
    // Command is held (Qt's Meta, Alt, Ctrl) or the settings file cannot
    // store the key. The key is the one the file stores: a shifted symbol
    // becomes the key it is typed with ("!" is 1 with Shift held), a keypad
    // key keeps Qt::KeypadModifier only where the keypad has a key of its
    // own. `text` is the event's text; letters, digits and punctuation are
    // named after the Qt key instead, since with Ctrl held the text is a
    // control character.
    static std::optional<Shortcut> fromKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
    static std::optional<Shortcut> fromKeyEvent(const QKeyEvent& event);

    // Compact JSON with the keys "keyCode", "carbonModifiers" and "display":
    // the key as a macOS virtual key code, the modifiers as Carbon bits
    // (MacKeyCodes). None for a key without such a code; fromKey and fromJson
    // never give one.
    std::optional<QByteArray> toJson() const;
    // None unless all three keys are present with the right types, the
    // numbers are whole and fit 32 bits unsigned, the key code names a key
    // and the bits name only Command, Option, Control and Shift.
    static std::optional<Shortcut> fromJson(const QByteArray& json);
};
