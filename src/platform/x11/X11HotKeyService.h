#pragma once

#include "HotKeyService.h"

#include <QAbstractNativeEventFilter>
#include <QList>

#include <xcb/xcb.h>

#include <optional>

// Global hot keys as passive key grabs on the X root window. The Qt key
// becomes an X keysym and then the keycodes that type it on the current
// keyboard map; the modifiers map as Qt maps them (X11Keys). Every
// combination is grabbed also with NumLock and CapsLock on, and presses are
// matched ignoring those two locks. Without an X11 display every
// registration fails with BadImplementation (17).
class X11HotKeyService final : public HotKeyService, public QAbstractNativeEventFilter {
public:
    // Uses the X connection of the running QGuiApplication.
    explicit X11HotKeyService(QObject* parent = nullptr);
    ~X11HotKeyService() override;

    // Besides the X errors of the grab: BadValue (2) when the keyboard map
    // has no key for the Qt key.
    int registerHotKey(QKeyCombination keys) override;
    void unregisterHotKey() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        QList<xcb_keycode_t> keycodes;
        quint16 modifiers = 0;
        // NumLock and CapsLock as the modifier map had them at grab time.
        quint16 lockMask = 0;
    };

    QList<quint16> lockVariants(const Grab& grab) const;
    void ungrab(const Grab& grab);
    bool matches(xcb_keycode_t keycode, quint16 state) const;

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::optional<Grab> m_grab;
    // The grabbed key is down, and when it was last released: presses
    // that the key's auto-repeat makes do not count again.
    bool m_held = false;
    std::optional<xcb_timestamp_t> m_releaseTime;
};
