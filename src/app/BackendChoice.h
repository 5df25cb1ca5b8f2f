#pragma once

#include "DesktopBackend.h"

#include <QString>

#include <functional>
#include <variant>

// The one place that decides which desktop backend this session gets.
namespace BackendChoice {

enum class Session {
    x11,     // an X11 session
    wayland, // a Wayland session whose compositor offers data control
    gnome,   // a Wayland session whose compositor hands the clipboard to Xwayland only
};

// What the session's environment says, as far as the choice needs it.
struct Environment {
    QString sessionType;    // XDG_SESSION_TYPE
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString x11Display;     // DISPLAY
    std::function<bool()> offersDataControl; // asked only in a Wayland session
};

// The backend for `environment`; a German explanation when there is none
// that Paxlet can work with.
std::variant<Session, QString> choose(const Environment& environment);

// Chooses for the session Paxlet was started in and sets Qt's platform
// plugin to match. Call before QApplication exists.
std::variant<Session, QString> prepareSession();
// The backend's parts; after QApplication exists.
DesktopBackend create(Session session);

} // namespace BackendChoice
