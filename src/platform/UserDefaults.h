#pragma once

#include <QSettings>

// The user's Paxlet settings file, ~/.config/Paxlet/Paxlet.conf. Besides the
// preferences it holds "didLaunchBefore" and "lastSyncDate".
namespace UserDefaults {

QSettings& shared();

} // namespace UserDefaults
