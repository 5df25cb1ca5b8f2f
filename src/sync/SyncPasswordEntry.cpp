#include "SyncPasswordEntry.h"

#include "FolderHandle.h"
#include "FolderKeyFile.h"

#include <QPointer>

#include <sodium.h>

SyncPasswordEntry::SyncPasswordEntry(KeyVault& vault, const QString& containerId, SyncKey::Limits limits,
                                     QObject* parent)
    : QObject(parent)
    , m_vault(vault)
    , m_containerId(containerId)
    , m_limits(limits)
{
    m_worker.setMaxThreadCount(1);
}

SyncPasswordEntry::~SyncPasswordEntry()
{
    m_worker.waitForDone();
}

bool SyncPasswordEntry::folderHasKeyFile(const QString& syncFolder) const
{
    return FolderKeyFile::read(FolderHandle::openPath(syncFolder).child(m_containerId)).has_value();
}

void SyncPasswordEntry::enter(const QString& syncFolder, const QString& password, bool renew,
                              std::function<void(const SyncPassword::Result&)> done)
{
    if (m_busy)
        return;
    m_busy = true;
    m_worker.start([this, syncFolder, password = password.toUtf8(), renew, done = std::move(done)]() mutable {
        const SyncPassword::Result result =
            SyncPassword::enter(syncFolder, m_containerId, password, renew, m_vault, m_limits);
        sodium_memzero(password.data(), size_t(password.size()));
        QMetaObject::invokeMethod(this, [this, result, done] {
            m_busy = false;
            done(result);
        }, Qt::QueuedConnection);
    });
}
