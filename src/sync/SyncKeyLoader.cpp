#include "SyncKeyLoader.h"

#include "KeyVault.h"
#include "SyncPassword.h"

#include <mutex>
#include <thread>

// The loader as the threads see it: cleared, under the lock, when the
// loader goes, so that no answer is posted to it after that.
struct SyncKeyLoader::Receiver {
    std::mutex mutex;
    SyncKeyLoader* loader = nullptr;
};

SyncKeyLoader::SyncKeyLoader(std::shared_ptr<KeyVault> vault, const QString& containerId, QObject* parent)
    : QObject(parent)
    , m_vault(std::move(vault))
    , m_containerId(containerId)
    , m_receiver(std::make_shared<Receiver>())
{
    m_receiver->loader = this;
}

SyncKeyLoader::~SyncKeyLoader()
{
    const std::lock_guard lock(m_receiver->mutex);
    m_receiver->loader = nullptr;
}

void SyncKeyLoader::load(std::function<void(std::shared_ptr<const SyncKey>)> done)
{
    std::thread([vault = m_vault, containerId = m_containerId, receiver = m_receiver, done = std::move(done)] {
        std::shared_ptr<const SyncKey> key = SyncPassword::stored(*vault, containerId);
        const std::lock_guard lock(receiver->mutex);
        if (receiver->loader)
            QMetaObject::invokeMethod(receiver->loader, [done, key] { done(key); }, Qt::QueuedConnection);
    }).detach();
}
