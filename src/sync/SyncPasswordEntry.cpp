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
    // One buffer, whichever copies of the task the pool makes: wiping it
    // wipes the password.
    const auto secret = std::make_shared<QByteArray>(password.toUtf8());
    m_worker.start([this, syncFolder, secret, renew, done = std::move(done)] {
        const SyncPassword::Result result =
            SyncPassword::enter(syncFolder, m_containerId, *secret, renew, m_vault, m_limits);
        sodium_memzero(secret->data(), size_t(secret->size()));
        QMetaObject::invokeMethod(this, [this, result, done] {
            m_busy = false;
            done(result);
        }, Qt::QueuedConnection);
    });
}
