#pragma once

#include "SqlStatement.h"

#include <QString>

#include <functional>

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
    // Whether a transaction begun with exec("BEGIN") is open.
    bool inTransaction() const;
    qint64 lastInsertRowId() const;
    // Whether a commit returns only once the write-ahead log is on the disk;
    // set outside of transactions.
    void setCommitsWaitForDisk(bool wait);
    // Brings everything committed so far onto the disk.
    void flushLog();
    // Calls `committed` after each commit in write-ahead-log mode with the
    // log's length in pages, in place of SQLite's own checkpoint, which
    // would run on the committing thread.
    void onCommit(std::function<void(int walPages)> committed);

private:
    static int walCommitted(void* self, sqlite3*, const char*, int walPages);

    sqlite3* m_db = nullptr;
    std::function<void(int)> m_committed;
};
