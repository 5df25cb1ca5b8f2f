#pragma once

#include "KeyboardLayout.h"
#include "WaylandKeyboard.h"

// The keyboard layout of a Wayland session, from the keymap the compositor
// hands to clients. Qt on Wayland reports XKB keycodes as scan codes.
class WaylandKeyboardLayout : public KeyboardLayout {
    Q_OBJECT

public:
    explicit WaylandKeyboardLayout(QObject* parent = nullptr);

    std::optional<KeyPosition> position(const QKeyEvent& event) const override;
    QString character(const KeyPosition& key) const override;

    WaylandKeyboard& keyboard() { return m_keyboard; }

private:
    WaylandKeyboard m_keyboard;
    mutable std::optional<XkbKeymap> m_fallback; // the default layout, made when first needed
};
