#pragma once

#include "KeyboardLayout.h"
#include "XkbKeymap.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

// The X server's keyboard: its XKB keymap and active layout, read again when
// the server announces a new keyboard, a new map (setxkbmap) or a layout
// switch. Key events of Qt's X11 connection carry X keycodes as their scan
// codes. Without an X11 display, the system's default layout with evdev
// keycodes stands in.
class X11KeyboardLayout final : public KeyboardLayout, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Uses the X connection of the running QGuiApplication.
    explicit X11KeyboardLayout(QObject* parent = nullptr);
    ~X11KeyboardLayout() override;

    std::optional<KeyPosition> position(const QKeyEvent& event) const override;
    QString character(const KeyPosition& key) const override;
    // The X keycode of the key place; none when this keyboard has no such key.
    std::optional<xcb_keycode_t> keycode(const KeyPosition& key) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void reload();
    void scheduleReload();

    xcb_connection_t* m_connection = nullptr;
    qint32 m_device = -1;
    quint8 m_xkbEventBase = 0;
    bool m_reloadPending = false;
    XkbKeymap m_keymap;
};
