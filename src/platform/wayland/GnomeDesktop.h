#pragma once

#include "DesktopBackend.h"

// The desktop backend of a GNOME Wayland session: mutter lets no Wayland
// client watch the clipboard but hands it to Xwayland, where Paxlet records
// it; everything else is Wayland's, with Qt on its Wayland platform. The
// hot key is a custom shortcut in GNOME's settings, keys are typed through
// the RemoteDesktop portal, and no client learns which application is in
// front.
namespace GnomeDesktop {

DesktopBackend create();

} // namespace GnomeDesktop
