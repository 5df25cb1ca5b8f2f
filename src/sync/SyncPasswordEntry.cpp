#include "SyncPasswordEntry.h"

#include "FolderHandle.h"
#include "FolderKeyFile.h"

#include <sodium.h>

SyncPasswordEntry::SyncPasswordEntry(std::shared_ptr<KeyVault> vault, const QString& containerId,
                                     SyncKey::Limits limits, QObject* parent)
    : QObject(parent)
    , m_vault(std::move(vault))
    , m_containerId(containerId)
    , m_limits(limits)
{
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
    // One buffer, whichever copies of the work are made: wiping it wipes
    // the password.
    const auto secret = std::make_shared<QByteArray>(password.toUtf8());
    m_call.run(
        [vault = m_vault, containerId = m_containerId, limits = m_limits, syncFolder, secret, renew] {
            const SyncPassword::Result result =
                SyncPassword::enter(syncFolder, containerId, *secret, renew, *vault, limits);
            sodium_memzero(secret->data(), size_t(secret->size()));
            return result;
        },
        [this, done = std::move(done)](const SyncPassword::Result& result) {
            m_busy = false;
            done(result);
        });
}
