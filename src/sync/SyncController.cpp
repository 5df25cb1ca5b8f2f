#include "SyncController.h"

#include "Mirror.h"
#include "ClipStore.h"
#include "Clock.h"
#include "SettingsSchema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

bool SyncController::builtWithMirroring()
{
#ifdef PAXLET_MIRRORING_AVAILABLE
    return true;
#else
    return false;
#endif
}

SyncController::SyncController(bool availableInBuild, QSettings* defaults, QObject* parent)
    : QObject(parent)
    , m_availableInBuild(availableInBuild)
    , m_defaults(*defaults)
{
    if (const QDateTime stored = m_defaults.read(SettingsSchema::lastSyncDate); stored.isValid())
        m_lastSync = stored;

    m_dedupeWork.setSingleShot(true);
    m_dedupeWork.setTimerType(Qt::PreciseTimer);
    m_dedupeWork.setInterval(dedupeDelayMs);
    connect(&m_dedupeWork, &QTimer::timeout, this, [this] {
        if (!m_store)
            return;
        m_store->removeDuplicates();
        m_store->postStoreChanged();
    });
}

void SyncController::start(ClipStore* store)
{
    if (!m_availableInBuild) {
        setStatus(SyncStatus::Case::unavailableInBuild);
        return;
    }
    if (!m_activeAtLaunch) {
        setStatus(SyncStatus::Case::off);
        return;
    }
    m_store = store;
    if (m_mirror)
        listen();
    else
        setStatus(SyncStatus::Case::syncing); // the key is still being read
}

void SyncController::setMirror(Mirror* mirror)
{
    m_mirror = mirror;
    if (m_store && m_mirror)
        listen();
}

void SyncController::listen()
{
    setStatus(SyncStatus::Case::active);
    checkAccount();
    connect(m_mirror, &Mirror::mirroringEvent, this, &SyncController::handle, Qt::QueuedConnection);
    connect(m_mirror, &Mirror::remoteChange, this, &SyncController::scheduleDedupe, Qt::QueuedConnection);
    connect(m_mirror, &Mirror::accountChanged, this, &SyncController::checkAccount, Qt::QueuedConnection);
}

void SyncController::handle(bool finished, bool succeeded, const std::optional<QString>& error)
{
    if (!m_accountAvailable)
        return;
    if (!finished) {
        setStatus(SyncStatus::Case::syncing);
    } else if (succeeded) {
        setStatus(SyncStatus::Case::active);
        m_lastSync = Clock::now();
        m_defaults.write(SettingsSchema::lastSyncDate, *m_lastSync);
        emit lastSyncChanged();
    } else if (error) {
        setStatus(SyncStatus::error(*error));
    } else {
        setStatus(SyncStatus::Case::active);
    }
}

void SyncController::checkAccount()
{
    if (!m_mirror) {
        accountAnswered(false);
        return;
    }
    QPointer<SyncController> self(this);
    m_mirror->checkAccount([self](bool available) {
        if (self)
            self->accountAnswered(available);
    });
}

void SyncController::accountAnswered(bool available)
{
    if (m_accountAvailable != available) {
        m_accountAvailable = available;
        emit accountAvailableChanged();
    }
    const bool folderMissing = !QFileInfo::exists(m_defaults.read(SettingsSchema::syncFolder));
    const SyncStatus::Case problem = folderMissing ? SyncStatus::Case::noAccount : SyncStatus::Case::folderNotWritable;
    if (!available)
        setStatus(problem);
    else if (m_status.kind() == SyncStatus::Case::noAccount || m_status.kind() == SyncStatus::Case::folderNotWritable)
        setStatus(SyncStatus::Case::active);
}

void SyncController::scheduleDedupe()
{
    m_dedupeWork.start();
}

void SyncController::setStatus(const SyncStatus& status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

QStringList SyncController::relaunchCommand(const QString& applicationPath)
{
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("sleep 1; exec \"$0\""), applicationPath};
}

void SyncController::relaunch()
{
    const QStringList command = relaunchCommand(QCoreApplication::applicationFilePath());
    QProcess::startDetached(command.first(), command.mid(1));
    QCoreApplication::quit();
}
