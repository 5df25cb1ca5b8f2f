#pragma once

#include "DesktopBackend.h"

// The desktop backend of an X11 session (also under Xwayland): the
// clipboard through Qt's X11 connection, key grabs, XTest keys and the
// window manager's active window.
namespace X11Desktop {

DesktopBackend create();

} // namespace X11Desktop
