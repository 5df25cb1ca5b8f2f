#pragma once

#include "KeyPosition.h"

#include <QByteArray>
#include <QString>
#include <Qt>

#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <optional>

// An XKB keymap and its active layout: between key places, the keycodes of
// this keyboard and the characters the layout prints. X11 servers and
// Wayland compositors both describe keyboards this way.
class XkbKeymap {
public:
    // Takes `keymap` over; null gives a map that knows no key.
    explicit XkbKeymap(xkb_keymap* keymap = nullptr, xkb_layout_index_t activeLayout = 0);

    // A keymap of the installed layouts, named as setxkbmap names them
    // ("de", "fr", "us" with the variant "dvorak"), for a PC keyboard with
    // evdev keycodes; empty names give the system's default layout. A map
    // that knows no key when the layout is not installed.
    static XkbKeymap compile(const char* layout, const char* variant = "");
    // A keymap in XKB's text form, as Wayland compositors hand it out; a
    // map that knows no key when the text is not a keymap.
    static XkbKeymap fromText(const QByteArray& text);

    bool isEmpty() const { return !m_keymap; }
    std::optional<KeyPosition> position(xkb_keycode_t keycode) const;
    std::optional<xkb_keycode_t> keycode(const KeyPosition& key) const;
    // What the active layout types on the key without modifiers (see
    // KeyboardLayout::character).
    QString character(const KeyPosition& key) const;

    // The name of the keysym the active layout types on the key without
    // modifiers ("v", "odiaeresis", "F1"); empty when the keyboard has no
    // such key.
    QString keysymName(const KeyPosition& key) const;
    // The first keycode that types `keysym` on the first level of the active
    // layout.
    std::optional<xkb_keycode_t> keycodeTyping(xkb_keysym_t keysym) const;
    // Qt's modifiers as this keymap's modifier mask, as Qt maps them: Ctrl is
    // Control, Alt is Mod1, Meta is Mod4 (Super), Shift is Shift.
    xkb_mod_mask_t modifierMask(Qt::KeyboardModifiers modifiers) const;
    // The keymap in XKB's text form; empty for a map that knows no key.
    QByteArray text() const;

    xkb_layout_index_t activeLayout() const { return m_activeLayout; }
    void setActiveLayout(xkb_layout_index_t layout) { m_activeLayout = layout; }

private:
    std::optional<xkb_keysym_t> firstLevelKeysym(const KeyPosition& key) const;

    struct Unref {
        void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
    };

    std::unique_ptr<xkb_keymap, Unref> m_keymap;
    xkb_layout_index_t m_activeLayout;
};
