#pragma once

#include "DesktopBackend.h"

#include <QString>

#include <optional>

// The one place that decides which desktop backend this session gets.
namespace BackendChoice {

// Chooses Qt's platform plugin for the session Paxlet was started in; a
// German explanation when there is no session it can work with. Call
// before QApplication exists.
std::optional<QString> prepareSession();
// The backend's parts; after QApplication exists.
DesktopBackend create();

} // namespace BackendChoice
