#include "ExternalStorage.h"

#include "SqlDatabase.h"
#include "StorageError.h"

struct ExternalStorage::Statements {
    explicit Statements(SqlDatabase& database)
        : db(database)
        , select(db.prepare("SELECT bytes FROM ExternalData WHERE key = ?"))
        , insert(db.prepare("INSERT INTO ExternalData (bytes) VALUES (?)"))
        , remove(db.prepare("DELETE FROM ExternalData WHERE key = ?"))
    {
    }

    SqlDatabase& db;
    SqlStatement select;
    SqlStatement insert;
    SqlStatement remove;
};

ExternalStorage::ExternalStorage(SqlDatabase& db)
    : m_statements(std::make_unique<Statements>(db))
{
}

ExternalStorage::~ExternalStorage() = default;

void ExternalStorage::attach(SqlDatabase& db)
{
    m_statements = std::make_unique<Statements>(db);
}

std::optional<QByteArray> ExternalStorage::read(qint64 key)
{
    std::optional<QByteArray> result;
    try {
        m_statements->select.bind(1, key);
        if (m_statements->select.next())
            result = m_statements->select.blob(0);
    } catch (const StorageError&) {
        result.reset();
    }
    m_statements->select.reset();
    return result;
}

qint64 ExternalStorage::write(const QByteArray& bytes)
{
    m_statements->insert.bindBlob(1, bytes);
    m_statements->insert.run();
    return m_statements->db.lastInsertRowId();
}

void ExternalStorage::remove(qint64 key)
{
    m_statements->remove.bind(1, key);
    m_statements->remove.run();
}
