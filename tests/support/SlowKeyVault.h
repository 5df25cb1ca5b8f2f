#pragma once

#include "KeyVault.h"

#include <QHash>

#include <chrono>
#include <mutex>
#include <thread>

// A keyring that answers each call only after `delayMs`, as a locked one
// does while its user types its password; safe to call from any thread.
class SlowKeyVault : public KeyVault {
public:
    explicit SlowKeyVault(int delayMs)
        : m_delayMs(delayMs)
    {
    }

    std::optional<QByteArray> load(const QString& name) override
    {
        wait();
        const std::lock_guard lock(m_mutex);
        if (!m_secrets.contains(name))
            return std::nullopt;
        return m_secrets.value(name);
    }

    bool store(const QString& name, const QByteArray& secret) override
    {
        wait();
        const std::lock_guard lock(m_mutex);
        m_secrets.insert(name, secret);
        return true;
    }

    QString placeOf(const QString&) override { return QStringLiteral("im Schlüsselbund"); }

    // Kept at once, as by an earlier session.
    void put(const QString& name, const QByteArray& secret)
    {
        const std::lock_guard lock(m_mutex);
        m_secrets.insert(name, secret);
    }

    std::optional<QByteArray> held(const QString& name) const
    {
        const std::lock_guard lock(m_mutex);
        if (!m_secrets.contains(name))
            return std::nullopt;
        return m_secrets.value(name);
    }

private:
    void wait() const { std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs)); }

    int m_delayMs;
    mutable std::mutex m_mutex;
    QHash<QString, QByteArray> m_secrets;
};
