// The shortcut recorder in a window, wired as the application wires it: the
// shared hot-key manager over X key grabs, the hot key following the
// shortcut setting. Prints "ready" once the hot key is held and the window
// shown, "recording" and "idle" when the recorder changes state, "shortcut
// <display>" for each new shortcut and "pressed" for each hot-key trigger.
// Runs for the number of seconds given (default 30).
#include "HotKeyManager.h"
#include "X11HotKeyService.h"
#include "X11KeyboardLayout.h"
#include "AppSettings.h"
#include "ShortcutRecorder.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 30;

    X11KeyboardLayout keyboard;
    X11HotKeyService service(keyboard);
    HotKeyManager hotKeys(&service);
    hotKeys.onTrigger = [] { say(QStringLiteral("pressed")); };
    const std::unique_ptr<QSettings> defaults = SettingsFile::openUsersFile();
    AppSettings settings(defaults.get());
    QObject::connect(&settings, &AppSettings::shortcutChanged, &hotKeys, [&] {
        say(QStringLiteral("shortcut ") + settings.shortcut().display);
        hotKeys.registerShortcut(settings.shortcut());
    });
    hotKeys.registerShortcut(settings.shortcut());

    ShortcutRecorder recorder(settings, hotKeys, keyboard);
    recorder.setWindowTitle(QStringLiteral("Recorder probe"));
    recorder.move(0, 0);
    recorder.show();

    // The recorder has no state signal; the probe looks at it often.
    QTimer watch;
    bool wasRecording = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (recorder.isRecording() != wasRecording) {
            wasRecording = recorder.isRecording();
            say(wasRecording ? QStringLiteral("recording") : QStringLiteral("idle"));
        }
    });
    watch.start(20);

    QTimer::singleShot(0, [&] { say(hotKeys.isRegistered() ? QStringLiteral("ready") : QStringLiteral("not registered")); });
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
