#include "app/AppDelegate.h"

#include "capture/ClipboardMonitor.h"
#include "panel/HotKeyManager.h"
#include "panel/PanelController.h"
#include "panel/PasteService.h"
#include "platform/CanberraSoundPlayer.h"
#include "platform/DBusFileRevealer.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/SystemPasteboard.h"
#include "platform/UserDefaults.h"
#include "platform/X11FrontmostAppLookup.h"
#include "platform/X11HotKeyService.h"
#include "platform/X11KeyboardSynth.h"
#include "platform/X11WindowFocus.h"
#include "platform/XdgAutostartLoginItem.h"
#include "settings/AppSettings.h"
#include "settings/Confirmation.h"
#include "settings/SettingsWindowController.h"
#include "store/ClipStore.h"
#include "store/StoreError.h"
#include "sync/FolderMirror.h"
#include "sync/SyncController.h"
#include "updates/UpdateController.h"

#include <QGuiApplication>
#include <QMessageBox>

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , m_settings(AppSettings::shared())
{
}

AppDelegate::~AppDelegate()
{
    // Presses after this point find no panel, and the hot-key service is
    // about to go.
    HotKeyManager::shared().onTrigger = nullptr;
    HotKeyManager::shared().setService(nullptr);
}

std::optional<QString> AppDelegate::cloudContainer(bool availableInBuild, bool syncEnabled)
{
    if (availableInBuild && syncEnabled)
        return QStringLiteral(PAXLET_CONTAINER_ID);
    return std::nullopt;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // 1. The help book is a folder of pages opened in the browser; there is
    //    nothing to register.

    // 2. Mirroring is decided once, for the whole run.
    SyncController& sync = SyncController::shared();
    sync.setActiveAtLaunch(sync.isAvailableInBuild() && m_settings.syncEnabled());
    const std::optional<QString> container = cloudContainer(sync.isAvailableInBuild(), m_settings.syncEnabled());

    // 3. Open the store.
    try {
        m_store = std::make_unique<ClipStore>(container);
    } catch (const StoreError& error) {
        showStoreFailure(error.description());
        return false;
    }

    // 4. Prune once.
    m_store->applyRetention(m_settings.retention());

    // 5. Record the clipboard.
    m_pasteboard = std::make_unique<SystemPasteboard>(QGuiApplication::clipboard());
    m_frontmost = std::make_unique<X11FrontmostAppLookup>();
    m_sounds = std::make_unique<CanberraSoundPlayer>();
    m_monitor = std::make_unique<ClipboardMonitor>(*m_store, *m_pasteboard, *m_frontmost, *m_sounds);
    m_monitor->start();

    // 6. Panel controller.
    createPanel();

    // 7. Mirroring status and the sweep after imports.
    if (sync.activeAtLaunch()) {
        m_mirror = std::make_unique<FolderMirror>(*m_store, m_settings.syncFolder(), *container,
                                                  FolderMirror::Options());
        sync.setMirror(m_mirror.get());
    }
    sync.start(m_store.get());

    // 8.–10. Hot key: trigger, registration, following the setting.
    startHotKey();

    // 11. Prune every hour while running.
    m_retentionTimer.setInterval(retentionIntervalMs);
    connect(&m_retentionTimer, &QTimer::timeout, this, [this] {
        if (m_store)
            m_store->applyRetention(m_settings.retention());
    });
    m_retentionTimer.start();

    // 12. First launch: the settings window introduces Paxlet once.
    QSettings& defaults = UserDefaults::shared();
    const QString didLaunchBefore = QStringLiteral("didLaunchBefore");
    if (defaults.value(didLaunchBefore).toString() != QLatin1String("true")) {
        defaults.setValue(didLaunchBefore, true);
        defaults.sync();
        showSettings();
    }
    return true;
}

void AppDelegate::showStoreFailure(const QString& description)
{
    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Paxlet"),
                      tr("Die Datenbank konnte nicht geöffnet werden."), QMessageBox::Ok);
    alert.setInformativeText(description);
    alert.exec();
}

void AppDelegate::createPanel()
{
    m_keyboard = std::make_unique<X11KeyboardSynth>();
    m_browser = std::make_unique<DesktopUrlOpener>();
    m_fileManager = std::make_unique<DBusFileRevealer>(*m_browser);
    m_windows = std::make_unique<X11WindowFocus>();
    m_panel = std::make_unique<PanelController>(
        *m_store, *m_monitor, m_settings,
        PanelController::Desktop{*m_pasteboard, *m_keyboard, *m_browser, *m_fileManager, *m_sounds, *m_windows},
        [this] { showSettings(); });
}

void AppDelegate::startHotKey()
{
    HotKeyManager& hotKey = HotKeyManager::shared();
    m_hotKeyService = std::make_unique<X11HotKeyService>();
    hotKey.setService(m_hotKeyService.get());
    hotKey.onTrigger = [this] {
        if (!m_panel)
            return;
        if (m_panel->isShown())
            m_panel->hide();
        else
            m_panel->show();
    };
    hotKey.registerShortcut(m_settings.shortcut());
    // Every assignment announces itself; only a different shortcut is
    // registered again.
    connect(&m_settings, &AppSettings::shortcutChanged, this, [this, registered = m_settings.shortcut()]() mutable {
        const Shortcut shortcut = m_settings.shortcut();
        if (shortcut == registered)
            return;
        registered = shortcut;
        HotKeyManager::shared().registerShortcut(shortcut);
    });
}

void AppDelegate::showSettings()
{
    if (!m_store)
        return;
    if (!m_settingsWindow) {
        m_pasteService = std::make_unique<PasteService>(*m_pasteboard, *m_keyboard, *m_browser);
        m_loginItem = std::make_unique<XdgAutostartLoginItem>(QCoreApplication::applicationFilePath());
        m_settingsWindow = std::make_unique<SettingsWindowController>(
            m_settings, HotKeyManager::shared(), *m_store, SyncController::shared(), UpdateController::shared(),
            *m_pasteService, *m_loginItem, *m_browser);
    }
    m_settingsWindow->show();
}

void AppDelegate::confirmClearHistory()
{
    if (Confirmation::clearHistory().ask(nullptr) && m_store)
        m_store->clearHistory();
}
