#pragma once

#include <QString>

// Where Paxlet keeps its files on this computer.
namespace DataPaths {

// $XDG_DATA_HOME/Paxlet (by default ~/.local/share/Paxlet): the store's folder.
QString storeFolder();
// $XDG_CONFIG_HOME/Paxlet (by default ~/.config/Paxlet): settings, and the
// sync key where no Secret Service runs.
QString configFolder();

} // namespace DataPaths
