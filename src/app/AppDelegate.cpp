#include "AppDelegate.h"

#include "AppSettings.h"
#include "CanberraSoundPlayer.h"
#include "ClipStore.h"
#include "ClipboardMonitor.h"
#include "Confirmation.h"
#include "DBusFileRevealer.h"
#include "DataPaths.h"
#include "DesktopUrlOpener.h"
#include "FolderMirror.h"
#include "HotKeyManager.h"
#include "ImageTextRecognition.h"
#include "TextRecognizer.h"
#include "PanelController.h"
#include "PasteService.h"
#include "SecretServiceVault.h"
#include "SettingsSchema.h"
#include "SettingsWindowController.h"
#include "StorageError.h"
#include "SyncController.h"
#include "SyncKeyLoader.h"
#include "SyncPasswordEntry.h"
#include "SystemLog.h"
#include "WindowActivation.h"
#include "XdgAutostartLoginItem.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>

AppDelegate::AppDelegate(QSettings& defaults, DesktopBackend desktop, const UpdaterFactory& updater, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_desktop(std::move(desktop))
    , m_settings(std::make_unique<AppSettings>(&defaults))
    , m_browser(std::make_unique<DesktopUrlOpener>())
    , m_fileManager(std::make_unique<DBusFileRevealer>(*m_browser))
    , m_sounds(std::make_unique<CanberraSoundPlayer>())
    , m_loginItem(std::make_unique<XdgAutostartLoginItem>(QCoreApplication::applicationFilePath()))
    , m_activation(std::make_unique<WindowActivation>())
    , m_updates(std::make_unique<UpdateController>(defaults, updater, *m_activation))
    , m_hotKeys(std::make_unique<HotKeyManager>(m_desktop.hotKeys.get()))
    , m_vault(std::make_shared<SecretServiceVault>(DataPaths::configFolder()))
    , m_passwordEntry(std::make_unique<SyncPasswordEntry>(m_vault, QStringLiteral(PAXLET_CONTAINER_ID)))
    , m_sync(std::make_unique<SyncController>(SyncController::builtWithMirroring(), &defaults))
{
    m_sync->setPasswordEntry(m_passwordEntry.get());
}

AppDelegate::~AppDelegate() = default;

std::optional<QString> AppDelegate::cloudContainer(bool availableInBuild, bool syncEnabled)
{
    if (availableInBuild && syncEnabled)
        return QStringLiteral(PAXLET_CONTAINER_ID);
    return std::nullopt;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    if (!build())
        return false;
    start();
    return true;
}

bool AppDelegate::build()
{
    // Mirroring is decided once, for the whole run.
    m_sync->setActiveAtLaunch(m_sync->isAvailableInBuild() && m_settings->syncEnabled());
    const std::optional<QString> container = cloudContainer(m_sync->isAvailableInBuild(), m_settings->syncEnabled());

    if (!openStore(container))
        return false;

    m_monitor = std::make_unique<ClipboardMonitor>(*m_store, *m_settings, *m_desktop.pasteboard, *m_desktop.frontmost,
                                                   *m_sounds);
    m_pasteService = std::make_unique<PasteService>(*m_desktop.pasteboard, *m_desktop.keyboard, *m_browser);
    m_panel = std::make_unique<PanelController>(
        *m_store, *m_monitor, *m_settings,
        PanelController::Desktop{*m_desktop.pasteboard, *m_desktop.keyboard, *m_browser, *m_fileManager, *m_sounds,
                                 *m_desktop.windows, *m_desktop.frontmost, *m_desktop.pointer, *m_desktop.compositor,
                                 *m_desktop.keyboardLayout},
        [this] { showSettings(); });
    if (m_sync->activeAtLaunch()) {
        // The key comes from the keyring, which may first ask its user to
        // unlock it: mirroring starts once it answered. A computer that
        // wrote nothing for the history's retention period is gone.
        m_keyLoader = std::make_unique<SyncKeyLoader>(m_vault, *container);
        m_keyLoader->load([this, container = *container](std::shared_ptr<const SyncKey> key) {
            FolderMirror::Options options;
            options.deviceMaxAgeMs = Retentions::maximumAgeSeconds(m_settings->retention()).value_or(0) * 1000;
            m_mirror = std::make_unique<FolderMirror>(*m_store, m_settings->syncFolder(), container, std::move(key),
                                                      options);
            m_sync->setMirror(m_mirror.get());
        });
    }
    m_recognition = std::make_unique<ImageTextRecognition>(*m_store, TextRecognizer::languagesFor(QLocale::system()));
    return true;
}

void AppDelegate::start()
{
    m_store->applyRetention(m_settings->retention());
    m_monitor->start();
    m_sync->start(m_store.get());
    m_recognition->setEnabled(m_settings->recognizeText());
    connect(m_settings.get(), &AppSettings::recognizeTextChanged, m_recognition.get(),
            [this] { m_recognition->setEnabled(m_settings->recognizeText()); });
    startHotKey();

    m_retentionTimer.setInterval(retentionIntervalMs);
    connect(&m_retentionTimer, &QTimer::timeout, this, [this] { m_store->applyRetention(m_settings->retention()); });
    m_retentionTimer.start();

    showSettingsOnFirstLaunch();
}

void AppDelegate::shutdown()
{
    // Presses from now on find no panel.
    m_hotKeys->onTrigger = nullptr;
    m_hotKeys->suspend();
    m_retentionTimer.stop();
    if (!m_store)
        return;
    m_monitor->stop();
    m_recognition->setEnabled(false);
    m_store->saveBeforeExit();
    if (m_mirror)
        m_mirror->exportNow();
}

bool AppDelegate::openStore(const std::optional<QString>& container)
{
    for (;;) {
        try {
            m_store = std::make_unique<ClipStore>(container);
            return true;
        } catch (const StoreBusyError& error) {
            // Not damaged: another program holds the file. The user may wait
            // for it and try again.
            SystemLog::write(QStringLiteral("Paxlet: Datenbank belegt: ") + error.description());
            if (!askRetryBusyStore(error.description()))
                return false;
        } catch (const StorageError& error) {
            SystemLog::write(QStringLiteral("Paxlet: Datenbank nicht geöffnet: ") + error.description());
            showStoreFailure(error.description());
            return false;
        }
    }
}

bool AppDelegate::askRetryBusyStore(const QString& description)
{
    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Paxlet"),
                      tr("Die Datenbank wird gerade von einem anderen Programm benutzt."));
    alert.setInformativeText(description + QLatin1Char(' ')
                             + tr("Sobald das Programm sie freigibt, können Sie es erneut versuchen."));
    QPushButton* retry = alert.addButton(tr("Erneut versuchen"), QMessageBox::AcceptRole);
    QPushButton* quit = alert.addButton(tr("Beenden"), QMessageBox::RejectRole);
    alert.setDefaultButton(retry);
    alert.setEscapeButton(quit);
    alert.exec();
    return alert.clickedButton() == retry;
}

void AppDelegate::showStoreFailure(const QString& description)
{
    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Paxlet"), tr("Die Datenbank konnte nicht geöffnet werden."),
                      QMessageBox::Ok);
    alert.setInformativeText(description);
    alert.exec();
}

void AppDelegate::startHotKey()
{
    m_hotKeys->onTrigger = [this] {
        if (m_panel->isShown())
            m_panel->hide();
        else
            m_panel->show();
    };
    m_hotKeys->registerShortcut(m_settings->shortcut());
    // Every assignment announces itself; only a different shortcut is
    // registered again.
    connect(m_settings.get(), &AppSettings::shortcutChanged, this,
            [this, registered = m_settings->shortcut()]() mutable {
                const Shortcut shortcut = m_settings->shortcut();
                if (shortcut == registered)
                    return;
                registered = shortcut;
                m_hotKeys->registerShortcut(shortcut);
            });
}

void AppDelegate::showSettingsOnFirstLaunch()
{
    SettingsFile file(m_defaults);
    if (file.read(SettingsSchema::didLaunchBefore))
        return;
    file.write(SettingsSchema::didLaunchBefore, true);
    showSettings();
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        m_desktop.notifier->notify(tr("Paxlet läuft ohne Symbol in der Leiste"),
                           tr("Die Ablage öffnet %1. Die Einstellungen erreichst du mit „paxlet --settings“ "
                              "oder über „Einstellungen“ im Kontextmenü von Paxlet im Programmstarter.")
                               .arg(m_settings->shortcut().text(*m_desktop.keyboardLayout)));
    }
}

void AppDelegate::showSettings()
{
    if (!m_store)
        return;
    if (!m_settingsWindow) {
        m_settingsWindow = std::make_unique<SettingsWindowController>(
            *m_settings, *m_hotKeys, *m_desktop.keyboardLayout, *m_store, *m_sync, *m_updates, *m_pasteService,
            *m_desktop.pasteboard, *m_loginItem, *m_desktop.windowApps, *m_browser);
    }
    m_settingsWindow->show();
}

void AppDelegate::confirmClearHistory()
{
    if (Confirmation::clearHistory().ask(nullptr) && m_store)
        m_store->clearHistory();
}
