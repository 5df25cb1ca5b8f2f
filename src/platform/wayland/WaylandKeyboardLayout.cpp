#include "WaylandKeyboardLayout.h"

#include <QKeyEvent>

WaylandKeyboardLayout::WaylandKeyboardLayout(QObject* parent) : KeyboardLayout(parent)
{
    connect(&m_keyboard, &WaylandKeyboard::changed, this, &KeyboardLayout::changed);
}

std::optional<KeyPosition> WaylandKeyboardLayout::position(const QKeyEvent& event) const
{
    if (event.nativeScanCode() == 0)
        return std::nullopt;
    return m_keyboard.keymap().position(event.nativeScanCode());
}

QString WaylandKeyboardLayout::character(const KeyPosition& key) const
{
    const QString typed = m_keyboard.keymap().character(key);
    if (!typed.isEmpty())
        return typed;
    // A keymap without the key (a compositor's minimal one) names it as
    // the default layout does, as the compositor's binding line does.
    if (!m_fallback)
        m_fallback = XkbKeymap::compile("");
    return m_fallback->character(key);
}
