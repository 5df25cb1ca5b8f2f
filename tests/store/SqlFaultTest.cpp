#include "SqlFault.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

TEST(SqlFaultTest, LocksAreBusyOnlyBrokenFilesAreDamaged)
{
    struct Row {
        int code;
        SqlFault fault;
    };
    const Row rows[] = {
        {SQLITE_BUSY, SqlFault::busy},
        {SQLITE_BUSY_RECOVERY, SqlFault::busy},
        {SQLITE_BUSY_SNAPSHOT, SqlFault::busy},
        {SQLITE_BUSY_TIMEOUT, SqlFault::busy},
        {SQLITE_LOCKED, SqlFault::busy},
        {SQLITE_LOCKED_SHAREDCACHE, SqlFault::busy},
        {SQLITE_PROTOCOL, SqlFault::busy},
        {SQLITE_SCHEMA, SqlFault::busy},
        {SQLITE_CORRUPT, SqlFault::damaged},
        {SQLITE_CORRUPT_VTAB, SqlFault::damaged},
        {SQLITE_CORRUPT_SEQUENCE, SqlFault::damaged},
        {SQLITE_NOTADB, SqlFault::damaged},
        {SQLITE_FORMAT, SqlFault::damaged},
        {SQLITE_ERROR, SqlFault::unavailable},
        {SQLITE_IOERR, SqlFault::unavailable},
        {SQLITE_IOERR_READ, SqlFault::unavailable},
        {SQLITE_IOERR_LOCK, SqlFault::unavailable},
        {SQLITE_IOERR_SHORT_READ, SqlFault::unavailable},
        {SQLITE_FULL, SqlFault::unavailable},
        {SQLITE_CANTOPEN, SqlFault::unavailable},
        {SQLITE_READONLY, SqlFault::unavailable},
        {SQLITE_READONLY_DBMOVED, SqlFault::unavailable},
        {SQLITE_PERM, SqlFault::unavailable},
        {SQLITE_NOMEM, SqlFault::unavailable},
        {SQLITE_CONSTRAINT, SqlFault::unavailable},
        {SQLITE_MISUSE, SqlFault::unavailable},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SqlFaults::classify(row.code), row.fault) << sqlite3_errstr(row.code) << " (" << row.code << ")";
}
