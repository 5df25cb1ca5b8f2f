#pragma once

#include <QByteArray>
#include <QString>
#include <Qt>

#include <optional>

class QKeyEvent;

// The global key combination that summons the panel: a macOS virtual key code,
// Carbon modifier bits and the text shown to the user, for example "⌥⌘V".
struct Shortcut {
    quint32 keyCode = 0;
    quint32 carbonModifiers = 0;
    QString display;

    bool operator==(const Shortcut&) const = default;

    static constexpr quint32 controlKey = 0x1000;
    static constexpr quint32 optionKey = 0x800;
    static constexpr quint32 shiftKey = 0x200;
    static constexpr quint32 commandKey = 0x100;

    // Option-Command-V.
    static Shortcut defaultShortcut();

    // The shortcut a key press makes; none when neither Control, Option nor
    // Command is held (Qt's Meta, Alt, Ctrl) or the key has no key code.
    // `text` is the event's text; letters, digits and punctuation are named
    // after the Qt key instead, since with Ctrl held the text is a control
    // character.
    static std::optional<Shortcut> fromKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
    static std::optional<Shortcut> fromKeyEvent(const QKeyEvent& event);

    // Compact JSON with the keys "keyCode", "carbonModifiers" and "display".
    QByteArray toJson() const;
    // None unless all three keys are present with the right types; the
    // numbers must be whole and fit 32 bits unsigned.
    static std::optional<Shortcut> fromJson(const QByteArray& json);
};
