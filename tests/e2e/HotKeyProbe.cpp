// Holds the default hot key (Strg+Alt+V) through
// the application's hot-key manager and X key grabs, for the end-to-end
// scripts. Prints "registered" once the grab is held and "pressed" for each
// trigger; a refused grab leaves the manager's log line on standard error
// and exits with 3. Runs for the number of seconds given (default 30).
#include "HotKeyManager.h"
#include "X11HotKeyService.h"
#include "X11KeyboardLayout.h"

#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 30;

    X11KeyboardLayout keyboard;
    X11HotKeyService service(keyboard);
    HotKeyManager manager(&service);
    manager.onTrigger = [] {
        std::printf("pressed\n");
        std::fflush(stdout);
    };
    manager.registerShortcut(Shortcut::defaultShortcut());
    if (!manager.isRegistered())
        return 3;
    std::printf("registered\n");
    std::fflush(stdout);

    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
