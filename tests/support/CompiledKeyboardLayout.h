#pragma once

#include "KeyboardLayout.h"
#include "XkbKeymap.h"

#include <QKeyEvent>

#include <utility>

// A keyboard with a layout compiled from the installed XKB data, as
// setxkbmap sets it on a PC keyboard with evdev keycodes. Key events carry
// the X keycode as their scan code, as Qt's X11 events do.
class CompiledKeyboardLayout : public KeyboardLayout {
public:
    explicit CompiledKeyboardLayout(const char* layout = "us", const char* variant = "")
        : m_keymap(XkbKeymap::compile(layout, variant))
    {
    }

    // Switches the layout, as setxkbmap does.
    void use(const char* layout, const char* variant = "")
    {
        m_keymap = XkbKeymap::compile(layout, variant);
        emit changed();
    }

    std::optional<KeyPosition> position(const QKeyEvent& event) const override
    {
        return m_keymap.position(event.nativeScanCode());
    }
    QString character(const KeyPosition& key) const override { return m_keymap.character(key); }

    quint32 keycode(const char* position) const
    {
        return m_keymap.keycode(KeyPosition{QString::fromLatin1(position)}).value_or(0);
    }

    // A press of the key at `position` with `modifiers`, with the Qt key Qt
    // would give: for what the layout types there (a letter upper-cased), or
    // for the few keys without a character the tests press.
    QKeyEvent press(const char* position, Qt::KeyboardModifiers modifiers) const
    {
        const QString typed = character(KeyPosition{QString::fromLatin1(position)});
        int qtKey = typed.isEmpty() ? int(Qt::Key_unknown) : int(typed.at(0).toUpper().unicode());
        const std::pair<const char*, Qt::Key> functionKeys[] = {
            {"ESC", Qt::Key_Escape}, {"RTRN", Qt::Key_Return}, {"TAB", Qt::Key_Tab},
            {"BKSP", Qt::Key_Backspace}, {"LEFT", Qt::Key_Left}, {"RGHT", Qt::Key_Right},
        };
        for (const auto& [name, key] : functionKeys) {
            if (qstrcmp(name, position) == 0)
                qtKey = key;
        }
        return QKeyEvent(QEvent::KeyPress, qtKey, modifiers, keycode(position), 0, 0, typed);
    }

private:
    XkbKeymap m_keymap;
};
