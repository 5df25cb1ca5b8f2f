#include "StoredBytes.h"

#include "ExternalStorage.h"

std::optional<QByteArray> StoredBytes::bytes() const
{
    if (m_changed)
        return m_pending ? std::optional<QByteArray>(*m_pending) : std::nullopt;
    if (m_key == 0)
        return std::nullopt;
    if (const auto storage = m_storage.lock())
        return storage->read(m_key);
    return std::nullopt;
}

void StoredBytes::set(const std::optional<QByteArray>& bytes)
{
    m_pending = bytes ? std::make_unique<QByteArray>(*bytes) : nullptr;
    m_changed = true;
}

void StoredBytes::markStored(std::weak_ptr<ExternalStorage> storage, qint64 key)
{
    m_storage = std::move(storage);
    m_key = key;
    m_pending.reset();
    m_changed = false;
}
