#include "WalCheckpointer.h"

#include "SqlDatabase.h"
#include "StorageError.h"

#include <memory>

WalCheckpointer::WalCheckpointer(const QString& storePath)
    : m_storePath(storePath)
    , m_thread([this] { run(); })
{
}

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void WalCheckpointer::committed(int walPages)
{
    if (walPages < thresholdPages)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_requested = true;
    }
    m_wake.notify_one();
}

void WalCheckpointer::run()
{
    std::unique_ptr<SqlDatabase> db;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_requested || m_stopping; });
            if (m_stopping)
                return;
            m_requested = false;
        }
        try {
            if (!db)
                db = std::make_unique<SqlDatabase>(m_storePath);
            db->exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const StorageError&) {
            // Busy or failing now; the next commit past the threshold asks
            // again, and the log stays intact meanwhile.
            db.reset();
        }
    }
}
