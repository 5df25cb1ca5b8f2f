#pragma once

#include <QIcon>
#include <QSize>

// Application icons as the settings lists show them.
namespace AppIconView {

inline constexpr QSize iconSize{18, 18};

// The installed application's icon, else the dashed application symbol.
QIcon icon(const QString& bundleID);

} // namespace AppIconView
