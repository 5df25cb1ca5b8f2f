// Runs the clipboard monitor the way the application does (real clipboard,
// real frontmost-application lookup, real sounds) over the store in the
// user's data folder, until it is ended. Stands in for the application in
// the end-to-end tests of capturing.
//
//   capture-driver [--stall-probe] [--exclude APP-ID]...
//
// Prints "ready" once polling runs, "changed <nanoseconds since the epoch>"
// when the clipboard's owner changes and "stored <nanoseconds>" after every
// store change, so tests can measure when a copy was committed. After each
// store change, with --stall-probe, it also prints "stall <microseconds>": the longest time the
// main thread did not turn its event loop since the change before.
#include "ClipboardMonitor.h"
#include "CanberraSoundPlayer.h"
#include "SystemPasteboard.h"
#include "X11FrontmostAppLookup.h"
#include "AppSettings.h"
#include "ClipStore.h"
#include "StorageError.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

void printEvent(const char* event)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%s %lld\n", event,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Paxlet"));

    QList<ExcludedApp> excluded;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--exclude"))
            excluded.append({args[i + 1], args[i + 1]});
    }
    const std::unique_ptr<QSettings> defaults = SettingsFile::openUsersFile();
    AppSettings settings(defaults.get());
    if (!excluded.isEmpty())
        settings.setExcludedApps(excluded);

    try {
        ClipStore store;
        SystemPasteboard pasteboard(QGuiApplication::clipboard());
        X11FrontmostAppLookup frontmost;
        CanberraSoundPlayer sounds;
        ClipboardMonitor monitor(store, settings, pasteboard, frontmost, sounds);
        QObject::connect(&store, &ClipStore::clipStoreChanged, [] { printEvent("stored"); });
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                printEvent("changed");
        });
        // A tick every 5 ms measures how long the event loop was held up.
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        sinceTick.start();
        qint64 longestNs = 0;
        bool reportDue = false;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestNs = std::max(longestNs, sinceTick.nsecsElapsed());
            sinceTick.restart();
            if (!reportDue)
                return;
            std::printf("stall %lld\n", static_cast<long long>(longestNs / 1000));
            std::fflush(stdout);
            reportDue = false;
            longestNs = 0;
        });
        QObject::connect(&store, &ClipStore::clipStoreChanged, [&] { reportDue = true; });
        if (args.contains(QLatin1String("--stall-probe")))
            ticks.start(5);
        monitor.start();
        printEvent("ready");
        return app.exec();
    } catch (const StorageError& error) {
        std::fprintf(stderr, "capture-driver: %s\n", error.description().toUtf8().constData());
        return 1;
    }
}
