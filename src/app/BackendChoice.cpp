#include "BackendChoice.h"

#include "X11Desktop.h"

#include <QtGlobal>

namespace BackendChoice {

std::optional<QString> prepareSession()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("Paxlet braucht eine X11-Desktop-Sitzung (DISPLAY ist nicht gesetzt).");
    // The clipboard watch, the hot key and the paste keystroke talk to X11,
    // also under Xwayland.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return std::nullopt;
}

DesktopBackend create()
{
    return X11Desktop::create();
}

} // namespace BackendChoice
