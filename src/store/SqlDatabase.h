#pragma once

#include "SqlStatement.h"

#include <QString>

struct sqlite3;

// An open SQLite connection. Failures are thrown as SqlError with SQLite's
// own message, which never contains row contents.
class SqlDatabase {
public:
    // How long a call waits for another connection's lock before it fails
    // as busy.
    static constexpr int busyTimeoutMs = 200;

    enum class Access {
        readWrite,
        // Reads what the file holds without writing anything beside it;
        // used when the disk has no room left for the write-ahead log.
        readOnly,
    };

    // Opens an existing file; never creates one.
    explicit SqlDatabase(const QString& path, Access access = Access::readWrite);
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    void exec(const char* sql);
    SqlStatement prepare(const char* sql);
    QString errorMessage() const;
    bool isReadOnly() const;
    qint64 lastInsertRowId() const;

private:
    sqlite3* m_db = nullptr;
};
