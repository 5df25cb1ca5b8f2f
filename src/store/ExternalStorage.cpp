#include "ExternalStorage.h"

#include "SqlDatabase.h"
#include "StorageError.h"

ExternalStorage::ExternalStorage(SqlDatabase& db)
    : m_db(db)
    , m_select(db.prepare("SELECT bytes FROM ExternalData WHERE key = ?"))
    , m_insert(db.prepare("INSERT INTO ExternalData (bytes) VALUES (?)"))
    , m_delete(db.prepare("DELETE FROM ExternalData WHERE key = ?"))
{
}

std::optional<QByteArray> ExternalStorage::read(qint64 key)
{
    std::optional<QByteArray> result;
    try {
        m_select.bind(1, key);
        if (m_select.next())
            result = m_select.blob(0);
    } catch (const StorageError&) {
        result.reset();
    }
    m_select.reset();
    return result;
}

qint64 ExternalStorage::write(const QByteArray& bytes)
{
    m_insert.bindBlob(1, bytes);
    m_insert.run();
    return m_db.lastInsertRowId();
}

void ExternalStorage::remove(qint64 key)
{
    m_delete.bind(1, key);
    m_delete.run();
}
