#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

class ExternalStorage;

// A byte attribute kept outside the record row (RTF, image). Bytes that are
// not yet saved are held in memory; once saved only the storage key is kept
// and the bytes are read from the store each time they are asked for.
class StoredBytes {
public:
    bool isPresent() const { return m_changed ? m_pending != nullptr : m_key != 0; }
    std::optional<QByteArray> bytes() const;

    void set(const std::optional<QByteArray>& bytes);
    // After the store wrote the bytes under `key` (0: nothing stored).
    void markStored(std::weak_ptr<ExternalStorage> storage, qint64 key);

    bool isChanged() const { return m_changed; }
    qint64 key() const { return m_key; }
    // The changed bytes not yet saved; null when they were removed.
    const QByteArray* pending() const { return m_pending.get(); }

private:
    // Held apart: every record has two of these, and few hold bytes.
    std::unique_ptr<QByteArray> m_pending;
    std::weak_ptr<ExternalStorage> m_storage;
    qint64 m_key = 0;
    bool m_changed = false;
};
