#pragma once

#include <QString>

// Compares version texts such as "1.10.2" numerically, component by
// component: "1.10" is newer than "1.9", "1.0" equals "1.0.0". Each component
// counts by its leading digits ("3b1" counts as 3, a component without digits
// as 0); components may be arbitrarily long.
namespace VersionNumber {

// Negative when a is older than b, 0 when equal, positive when newer.
int compare(const QString& a, const QString& b);

} // namespace VersionNumber
