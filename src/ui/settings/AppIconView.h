#pragma once

#include "ExcludedApp.h"

#include <QIcon>
#include <QSize>

// Applications as the settings lists show them.
namespace AppIconView {

inline constexpr QSize iconSize{18, 18};

// The installed application's icon, else the dashed application symbol.
QIcon icon(const QString& bundleID);

// The installed application's localised name without a trailing ".app";
// the recorded name when it is not installed.
QString displayName(const ExcludedApp& app);

} // namespace AppIconView
