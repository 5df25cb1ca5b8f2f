#include "SqlDatabase.h"

#include "StorageError.h"

#include <QUrl>

#include <sqlite3.h>

namespace {

// Reading a store in write-ahead-log mode normally creates the shared-memory
// file beside it; on a full disk that fails. An immutable reader needs no
// such file: it reads the main file only, which is what a clean shutdown
// leaves.
QByteArray readOnlyUri(const QString& path)
{
    return "file:" + QUrl::toPercentEncoding(path, "/") + "?mode=ro&immutable=1";
}

} // namespace

SqlDatabase::SqlDatabase(const QString& path, Access access)
{
    const QByteArray name = access == Access::readOnly ? readOnlyUri(path) : path.toUtf8();
    const int flags = access == Access::readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? errorMessage() : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqlError(message, code);
    }
    // A lock another program holds briefly (a reader, a backup) is waited
    // out; a longer one fails the call as busy, and the caller tries again
    // later instead of blocking the main thread.
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // Closing must never write into the main file: a store that turned out to
    // be unusable is left exactly as it was found.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(m_db, 1);
    // The system's file cache holds the pages already; SQLite's own copy of
    // them stays small (in KiB).
    sqlite3_exec(m_db, "PRAGMA cache_size = -512", nullptr, nullptr, nullptr);
}

SqlDatabase::~SqlDatabase()
{
    sqlite3_close_v2(m_db);
}

bool SqlDatabase::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

void SqlDatabase::exec(const char* sql)
{
    char* error = nullptr;
    if (const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error); rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : errorMessage();
        sqlite3_free(error);
        throw SqlError(message, rc);
    }
}

SqlStatement SqlDatabase::prepare(const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr); rc != SQLITE_OK)
        throw SqlError(errorMessage(), rc);
    return SqlStatement(m_db, stmt);
}

QString SqlDatabase::errorMessage() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

bool SqlDatabase::isReadOnly() const
{
    return sqlite3_db_readonly(m_db, "main") == 1;
}

void SqlDatabase::onCommit(std::function<void(int walPages)> committed)
{
    m_committed = std::move(committed);
    sqlite3_wal_hook(m_db, &SqlDatabase::walCommitted, this);
}

int SqlDatabase::walCommitted(void* self, sqlite3*, const char*, int walPages)
{
    static_cast<SqlDatabase*>(self)->m_committed(walPages);
    return SQLITE_OK;
}

void SqlDatabase::setCommitsWaitForDisk(bool wait)
{
    exec(wait ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
}

void SqlDatabase::flushLog()
{
    sqlite3_file* log = nullptr;
    sqlite3_file_control(m_db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    // No log open: nothing was committed through this connection yet.
    if (!log || !log->pMethods)
        return;
    const int rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK)
        throw SqlError(QString::fromUtf8(sqlite3_errstr(rc)), rc);
}

qint64 SqlDatabase::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}
