#pragma once

#include "PointerWatch.h"

#include <xcb/xcb.h>

#include <memory>

class QSocketNotifier;

// Button presses on the whole X display, heard as XInput 2 raw events on the
// root window, which the server sends beside the normal delivery: the
// window clicked into still gets its press, whoever holds a grab. They come
// over a connection of their own, so that Qt's connection and its input
// handling stay untouched, and are selected only while someone watches. A
// press is outside when none of the windows under the pointer, from the
// top-level one down, is one of this application's. Without an X server or
// without XInput 2 nothing is heard.
class X11PointerWatch : public PointerWatch {
public:
    X11PointerWatch();
    ~X11PointerWatch() override;
    X11PointerWatch(const X11PointerWatch&) = delete;
    X11PointerWatch& operator=(const X11PointerWatch&) = delete;

    void watch(std::function<void()> onOutsidePress) override;
    void unwatch() override;

private:
    void selectPresses(bool selected);
    void readEvents();
    bool isOutsidePress(const xcb_generic_event_t& event) const;
    bool pointerOverOwnWindow() const;

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    uint8_t m_inputOpcode = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_onOutsidePress;
};
