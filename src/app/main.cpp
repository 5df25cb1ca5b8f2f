#include "app/AppDelegate.h"
#include "app/PaxletApp.h"
#include "panel/PanelController.h"
#include "platform/AppIcon.h"
#include "platform/DataPaths.h"
#include "platform/SingleInstance.h"
#include "settings/AppSettings.h"
#include "updates/StandardUpdater.h"
#include "updates/UpdateController.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "Paxlet braucht eine X11-Desktop-Sitzung (DISPLAY ist nicht gesetzt).\n");
        return 1;
    }
    // The clipboard watch, the hot key and the paste keystroke talk to X11,
    // also under XWayland.
    qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Paxlet"));
    QApplication::setApplicationVersion(QStringLiteral(PAXLET_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral(PAXLET_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(PAXLET_APP_ID), AppIcon::icon()));

    // One recorder per store: a second launch hands over to the running one.
    SingleInstance instance(DataPaths::storeFolder());
    if (!instance.claim())
        return 0;

    // The updater runs from the start, on its own schedule.
    UpdateController::setFrameworkFactory(StandardUpdater::create);
    UpdateController::shared();

    AppDelegate delegate;
    if (!delegate.applicationDidFinishLaunching())
        return 1;
    PaxletApp tray(delegate, AppSettings::shared(), UpdateController::shared());
    QObject::connect(&instance, &SingleInstance::showRequested, &delegate, [&delegate] {
        if (delegate.panel())
            delegate.panel()->show();
    });
    return QApplication::exec();
}
