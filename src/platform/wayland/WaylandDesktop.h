#pragma once

#include "DesktopBackend.h"

// The desktop backend of a Wayland session whose compositor lets a client
// watch the clipboard (data control: sway and other wlroots compositors,
// KWin), with Qt on its Wayland platform.
namespace WaylandDesktop {

// Whether the session's compositor offers data control; asks it once.
bool offersDataControl();

DesktopBackend create();

} // namespace WaylandDesktop
