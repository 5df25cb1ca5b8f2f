#include "SyncKeyLoader.h"

#include "KeyVault.h"
#include "SyncPassword.h"

SyncKeyLoader::SyncKeyLoader(std::shared_ptr<KeyVault> vault, const QString& containerId, QObject* parent)
    : QObject(parent)
    , m_vault(std::move(vault))
    , m_containerId(containerId)
{
}

void SyncKeyLoader::load(std::function<void(std::shared_ptr<const SyncKey>)> done)
{
    m_call.run(
        [vault = m_vault, containerId = m_containerId] {
            return std::shared_ptr<const SyncKey>(SyncPassword::stored(*vault, containerId));
        },
        std::move(done));
}
