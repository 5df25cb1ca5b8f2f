#pragma once

#include <QIcon>

// Paxlet's icon for its own windows: the application's window icon once one
// is set, else the icon that ships with Paxlet.
namespace AppIcon {

QIcon icon();

} // namespace AppIcon
