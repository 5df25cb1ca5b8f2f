#pragma once

#include "HotKeyService.h"
#include "KeyPosition.h"

#include <QAbstractNativeEventFilter>
#include <QList>

#include <xcb/xcb.h>

#include <optional>

class X11KeyboardLayout;

// Global hot keys as passive key grabs on the X root window: the keycode of
// the key place on the current keyboard, the modifiers as Qt maps them
// (X11Keys). Every combination is grabbed also with NumLock and CapsLock on,
// and presses are matched ignoring those two locks. When the keyboard or its
// map changes, the combination is grabbed again. Without an X11 display
// every registration fails with BadImplementation (17).
class X11HotKeyService final : public HotKeyService, public QAbstractNativeEventFilter {
public:
    // Uses the X connection of the running QGuiApplication; `layout` must
    // outlive the service.
    explicit X11HotKeyService(X11KeyboardLayout& layout, QObject* parent = nullptr);
    ~X11HotKeyService() override;

    // Besides the X errors of the grab: BadValue (2) when the keyboard has no
    // key at that place.
    int registerHotKey(const KeyPosition& key, Qt::KeyboardModifiers modifiers) override;
    void unregisterHotKey() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        xcb_keycode_t keycode = 0;
        quint16 modifiers = 0;
        // NumLock and CapsLock as the modifier map had them at grab time.
        quint16 lockMask = 0;

        bool operator==(const Grab&) const = default;
    };

    struct Combination {
        KeyPosition key;
        Qt::KeyboardModifiers modifiers;
    };

    // The grab for the combination on the current keyboard; none when it
    // has no key at that place.
    std::optional<Grab> grabFor(const Combination& combination) const;
    int take(const Grab& grab);
    void grabAgain();
    QList<quint16> lockVariants(const Grab& grab) const;
    void ungrab(const Grab& grab);
    bool matches(xcb_keycode_t keycode, quint16 state) const;

    X11KeyboardLayout& m_layout;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::optional<Combination> m_combination;
    std::optional<Grab> m_grab;
    // The grabbed key is down, and when it was last released: presses
    // that the key's auto-repeat makes do not count again.
    bool m_held = false;
    std::optional<xcb_timestamp_t> m_releaseTime;
};
