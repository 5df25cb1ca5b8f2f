#pragma once

#include <QIcon>

// Paxlet's icon for its own windows: the application's window icon once one
// is set, else the desktop theme's clipboard icon.
namespace AppIcon {

QIcon icon();

} // namespace AppIcon
