#include "AccessibleApplication.h"
#include "AppDelegate.h"
#include "AppIcon.h"
#include "AppSettings.h"
#include "BackendChoice.h"
#include "CommandLine.h"
#include "DataPaths.h"
#include "HiddenTerminalInput.h"
#include "PanelAccessibility.h"
#include "PanelController.h"
#include "PaxletApp.h"
#include "QuitSignals.h"
#include "SettingsFile.h"
#include "SecretServiceVault.h"
#include "SingleInstance.h"
#include "StandardUpdater.h"
#include "SyncPasswordCommand.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <QFile>

#include <cstdio>

#include <sodium.h>

namespace {

// Ends the running Paxlet; no desktop session is needed for that.
int quitRunning(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(DataPaths::storeFolder());
    if (!instance.tell(CommandLine::Request::quit))
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("Paxlet läuft nicht; es gibt nichts zu beenden.")));
    return 0;
}

// Reads the sync password from standard input and keeps its key.
int setSyncPassword(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    const std::unique_ptr<QSettings> defaults = SettingsFile::openUsersFile();
    const AppSettings settings(defaults.get());
    SecretServiceVault vault(DataPaths::configFolder());
    std::optional<HiddenTerminalInput> hidden(std::in_place, fileno(stdin));
    if (hidden->isTerminal())
        std::fprintf(stderr, "%s", qPrintable(QStringLiteral("Passwort für den Abgleich: ")));
    const SyncPasswordCommand::Outcome outcome =
        SyncPasswordCommand::run(input, settings.syncFolder(), QStringLiteral(PAXLET_CONTAINER_ID), vault);
    hidden.reset();
    std::fprintf(outcome.exitCode == 0 ? stdout : stderr, "%s\n", qPrintable(outcome.message));
    return outcome.exitCode;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = CommandLine::parse(arguments);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(line.error), qPrintable(CommandLine::helpText()));
        return 2;
    }
    if (line.help || line.version) {
        std::fputs(qPrintable(line.help ? CommandLine::helpText() : CommandLine::versionText()), stdout);
        return 0;
    }
    if (sodium_init() < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("Die Verschlüsselung lässt sich nicht starten.")));
        return 1;
    }
    if (line.request == CommandLine::Request::quit)
        return quitRunning(argc, argv);
    if (line.request == CommandLine::Request::setSyncPassword)
        return setSyncPassword(argc, argv);

    const std::variant<BackendChoice::Session, QString> session = BackendChoice::prepareSession();
    if (const QString* problem = std::get_if<QString>(&session)) {
        std::fprintf(stderr, "%s\n", problem->toLocal8Bit().constData());
        return 1;
    }

    QApplication app(argc, argv);
    // After the application's own accounts, so that these are asked first.
    AccessibleApplication::install();
    PanelAccessibility::install();
    QApplication::setApplicationName(QStringLiteral("Paxlet"));
    QApplication::setApplicationVersion(QStringLiteral(PAXLET_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral(PAXLET_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(PAXLET_APP_ID), AppIcon::icon()));
    // What Qt draws itself (standard buttons, the menus of text fields) in
    // German, like the rest of Paxlet.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // One recorder per store: a second launch hands over to the running one.
    SingleInstance instance(DataPaths::storeFolder());
    if (!instance.claim(line.request))
        return 0;

    const std::unique_ptr<QSettings> defaults = SettingsFile::openUsersFile();
    AppDelegate delegate(*defaults, BackendChoice::create(std::get<BackendChoice::Session>(session)), StandardUpdater::create);
    if (!delegate.build())
        return 1;
    PaxletApp tray(delegate, delegate.settings(), delegate.keyboardLayout(), delegate.updates());
    const auto carryOut = [&delegate](CommandLine::Request request) {
        switch (request) {
        case CommandLine::Request::panel:
            delegate.panel()->show();
            break;
        case CommandLine::Request::settings:
            delegate.showSettings();
            break;
        case CommandLine::Request::quit:
            QCoreApplication::quit();
            break;
        case CommandLine::Request::setSyncPassword:
            break; // never handed over: it runs without the recorder
        }
    };
    QObject::connect(&instance, &SingleInstance::requested, &delegate, carryOut);
    // A launch from now on waits for this process to end and then records.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &instance, &SingleInstance::stopAnswering);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::shutdown);
    // The session's end (SIGTERM) and Ctrl+C quit through the same shutdown.
    const QuitSignals quitSignals;
    instance.setQuitting([&quitSignals] { return quitSignals.quitting(); });
    delegate.start();
    // Started for the settings: open them once running; a plain start shows
    // nothing beyond the tray.
    if (line.request == CommandLine::Request::settings)
        carryOut(line.request);
    return QApplication::exec();
}
