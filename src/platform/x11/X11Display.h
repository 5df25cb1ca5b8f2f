#pragma once

#include <xcb/xcb.h>

// The X server as Qt talks to it, for the few things Qt does not offer.
namespace X11Display {

// Qt's own connection; null when Qt does not run on X11 (offscreen,
// Wayland).
xcb_connection_t* connection();
// The number of the screen $DISPLAY names; 0 when it names none.
int screenNumber();
// The root window of that screen; XCB_WINDOW_NONE when the connection has
// no such screen.
xcb_window_t root(xcb_connection_t* connection);

} // namespace X11Display
