#include "SqlFault.h"

#include <sqlite3.h>

namespace SqlFaults {

SqlFault classify(int resultCode)
{
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    // Two connections met in the write-ahead log's locking protocol; SQLite
    // gave up waiting for the other one.
    case SQLITE_PROTOCOL:
    // Another program changed the schema while a statement was prepared.
    case SQLITE_SCHEMA:
        return SqlFault::busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return SqlFault::damaged;
    default:
        return SqlFault::unavailable;
    }
}

} // namespace SqlFaults
