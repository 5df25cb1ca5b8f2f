#pragma once

#include "SqlStatement.h"

#include <QByteArray>

#include <optional>

class SqlDatabase;

// The table that holds large byte attributes (RTF, images) away from the clip
// rows, so listing clips never reads them. Rows are addressed by an integer key
// that the clip row stores in place of the bytes.
class ExternalStorage {
public:
    explicit ExternalStorage(SqlDatabase& db);

    // Absent when the key is unknown or the row cannot be read.
    std::optional<QByteArray> read(qint64 key);
    // Inside the store's open transaction; returns the new key.
    qint64 write(const QByteArray& bytes);
    void remove(qint64 key);

private:
    SqlDatabase& m_db;
    SqlStatement m_select;
    SqlStatement m_insert;
    SqlStatement m_delete;
};
