#pragma once

// What a failed SQLite call says about the store file.
enum class SqlFault {
    // Another connection holds a lock: the same call may succeed later.
    busy,
    // The file is not a database, or not an intact one.
    damaged,
    // Anything else: input/output, a full disk, permissions, memory.
    unavailable,
};

namespace SqlFaults {

// Classifies a primary or extended SQLite result code.
SqlFault classify(int resultCode);

} // namespace SqlFaults
