#pragma once

#include "WaylandGlobals.h"
#include "XkbKeymap.h"

#include <QObject>

#include <memory>

class QSocketNotifier;
struct org_kde_kwin_fake_input;
struct wl_keyboard;
struct zwp_virtual_keyboard_manager_v1;

// The seat's keyboard as the compositor describes it to a client, on a
// connection of its own that the main thread's event loop serves: the
// keymap in force, and the compositor's virtual keyboards (wlroots) or
// fake input (KWin) where offered.
// The active layout is the keymap's first: a client hears layout switches
// only while one of its own surfaces has the keyboard.
class WaylandKeyboard : public QObject {
    Q_OBJECT

public:
    explicit WaylandKeyboard(QObject* parent = nullptr);
    ~WaylandKeyboard() override;

    const XkbKeymap& keymap() const { return m_keymap; }
    // The name of the keysym `key` types on the seat's layout, else on the
    // system's default layout, as compositors name keys in their settings.
    QString keyName(const KeyPosition& key) const;
    // The keymap in XKB's text form, for a virtual keyboard to type with.
    QByteArray keymapText() const;

    wl_display* display() const { return m_globals.display(); }
    wl_seat* seat() const { return m_seat; }
    // Null where the compositor lets no client type keys this way.
    zwp_virtual_keyboard_manager_v1* virtualKeyboards() const { return m_virtualKeyboards; }
    // Null where the compositor offers no fake input that types keys; KWin
    // offers it only to programs whose desktop entry asks for it.
    org_kde_kwin_fake_input* fakeInput() const { return m_fakeInput; }

signals:
    // The seat got another keymap.
    void changed();

private:
    static void onCapabilities(void* data, wl_seat* seat, uint32_t capabilities);
    static void onName(void*, wl_seat*, const char*) {}
    static void onKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size);
    static void onEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
    static void onLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
    static void onKey(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
    static void onModifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
    static void onRepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
    void dispatch();

    WaylandGlobals m_globals;
    wl_seat* m_seat = nullptr;
    wl_keyboard* m_keyboard = nullptr;
    zwp_virtual_keyboard_manager_v1* m_virtualKeyboards = nullptr;
    org_kde_kwin_fake_input* m_fakeInput = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    XkbKeymap m_keymap;
};
