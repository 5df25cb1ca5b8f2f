#pragma once

#include <QString>

#include <sqlite3.h>

#include <gtest/gtest.h>

// Another program's connection to a store file that holds a lock until
// release() or its end:
//   - writing: an open write transaction; readers go on, writers wait;
//   - exclusive: the whole file, as a program in exclusive locking mode
//     holds it; nobody else can even read.
class StoreLock {
public:
    enum class Kind { writing, exclusive };

    StoreLock(const QString& path, Kind kind)
    {
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &m_db), SQLITE_OK);
        const char* sql = kind == Kind::writing ? "BEGIN IMMEDIATE"
                                                : "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE";
        EXPECT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
    }
    ~StoreLock() { release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    void release()
    {
        if (!m_db)
            return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};
