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
    return m_keyboard.keymap().character(key);
}
