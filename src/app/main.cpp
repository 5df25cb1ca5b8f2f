#include "AppDelegate.h"
#include "AppIcon.h"
#include "BackendChoice.h"
#include "DataPaths.h"
#include "PanelController.h"
#include "PaxletApp.h"
#include "SettingsFile.h"
#include "SingleInstance.h"
#include "StandardUpdater.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const std::optional<QString> problem = BackendChoice::prepareSession()) {
        std::fprintf(stderr, "%s\n", problem->toLocal8Bit().constData());
        return 1;
    }

    QApplication app(argc, argv);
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
    if (!instance.claim())
        return 0;

    const std::unique_ptr<QSettings> defaults = SettingsFile::openUsersFile();
    AppDelegate delegate(*defaults, BackendChoice::create(), StandardUpdater::create);
    if (!delegate.build())
        return 1;
    PaxletApp tray(delegate, delegate.settings(), delegate.keyboardLayout(), delegate.updates());
    QObject::connect(&instance, &SingleInstance::showRequested, &delegate, [&delegate] { delegate.panel()->show(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::shutdown);
    delegate.start();
    return QApplication::exec();
}
