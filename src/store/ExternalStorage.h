#pragma once

#include "SqlStatement.h"

#include <QByteArray>

#include <memory>
#include <optional>

class SqlDatabase;

// The table that holds large byte attributes (RTF, images) away from the clip
// rows, so listing clips never reads them. Rows are addressed by an integer key
// that the clip row stores in place of the bytes.
class ExternalStorage {
public:
    explicit ExternalStorage(SqlDatabase& db);
    ~ExternalStorage();

    // Goes on through another connection to the same file, for a store
    // that was opened for reading only and can be written now.
    void attach(SqlDatabase& db);

    // Absent when the key is unknown or the row cannot be read.
    std::optional<QByteArray> read(qint64 key);
    // Inside the store's open transaction; returns the new key.
    qint64 write(const QByteArray& bytes);
    void remove(qint64 key);

private:
    struct Statements;

    std::unique_ptr<Statements> m_statements;
};
