#include "app/PaxletApp.h"

#include "capture/ClipboardMonitor.h"
#include "platform/CanberraSoundPlayer.h"
#include "platform/SystemPasteboard.h"
#include "platform/X11FrontmostAppLookup.h"
#include "settings/AppSettings.h"
#include "store/ClipStore.h"
#include "store/StoreError.h"
#include "sync/FolderMirror.h"
#include "sync/SyncController.h"

#include <QGuiApplication>
#include <QMessageBox>

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , m_settings(AppSettings::shared())
{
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

    // 7. Mirroring status and the sweep after imports.
    if (sync.activeAtLaunch()) {
        m_mirror = std::make_unique<FolderMirror>(*m_store, m_settings.syncFolder(), *container,
                                                  FolderMirror::Options());
        sync.setMirror(m_mirror.get());
    }
    sync.start(m_store.get());

    // 8.–10. Hot key: trigger, registration, following the setting.

    // 11. Prune every hour while running.
    m_retentionTimer.setInterval(retentionIntervalMs);
    connect(&m_retentionTimer, &QTimer::timeout, this, [this] {
        if (m_store)
            m_store->applyRetention(m_settings.retention());
    });
    m_retentionTimer.start();

    // 12. First launch.
    return true;
}

void AppDelegate::showStoreFailure(const QString& description)
{
    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Paxlet"),
                      tr("Die Datenbank konnte nicht geöffnet werden."), QMessageBox::Ok);
    alert.setInformativeText(description);
    alert.exec();
}
