#include "BackendChoice.h"

#include "GnomeDesktop.h"
#include "WaylandDesktop.h"
#include "X11Desktop.h"

#include <QtGlobal>

namespace BackendChoice {

std::variant<Session, QString> choose(const Environment& environment)
{
    const bool wayland = !environment.waylandDisplay.isEmpty() && environment.sessionType != QLatin1String("x11");
    if (wayland && environment.offersDataControl())
        return Session::wayland;
    const bool xwayland = !environment.x11Display.isEmpty();
    // GNOME's compositor hands the clipboard to Xwayland only: recorded
    // there, the rest is Wayland's.
    if (wayland && xwayland)
        return Session::gnome;
    if (xwayland)
        return Session::x11;
    if (wayland)
        return QStringLiteral("Paxlet kann in dieser Wayland-Sitzung die Zwischenablage nicht lesen: Der Compositor "
                              "gibt sie keinem Programm frei, und Xwayland läuft nicht (DISPLAY ist nicht gesetzt).");
    return QStringLiteral("Paxlet braucht eine X11- oder Wayland-Desktop-Sitzung (weder DISPLAY noch "
                          "WAYLAND_DISPLAY ist gesetzt).");
}

std::variant<Session, QString> prepareSession()
{
    const std::variant<Session, QString> choice = choose({qEnvironmentVariable("XDG_SESSION_TYPE"),
                                                          qEnvironmentVariable("WAYLAND_DISPLAY"),
                                                          qEnvironmentVariable("DISPLAY"),
                                                          &WaylandDesktop::offersDataControl});
    if (const Session* session = std::get_if<Session>(&choice)) {
        // The panel takes the keyboard only as a window of the session's own
        // kind.
        qputenv("QT_QPA_PLATFORM", *session == Session::x11 ? "xcb" : "wayland");
    }
    return choice;
}

DesktopBackend create(Session session)
{
    switch (session) {
    case Session::wayland:
        return WaylandDesktop::create();
    case Session::gnome:
        return GnomeDesktop::create();
    case Session::x11:
        break;
    }
    return X11Desktop::create();
}

} // namespace BackendChoice
