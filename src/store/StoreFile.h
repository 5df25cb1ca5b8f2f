#pragma once

#include <QString>

#include <memory>

class SqlDatabase;
class SqlError;
class StorageError;

// The store's file on disk: "Paxlet.store" in a folder only the user can
// read. Opening checks that an existing file really is a usable Paxlet store
// before anything is written to it, and never deletes, truncates or
// overwrites a file it could not use.
//
// Stored forms: ids are UUID text without braces, date-times are integer
// milliseconds since 1970-01-01 UTC, filePaths is a JSON array of strings,
// text is UTF-8 (or UTF-16 code units as a blob when the text has unpaired
// surrogates), rtfData and imageData hold keys into ExternalData.
// recognition tells whether the text in an image was looked for (0 not yet,
// 1 found none, 2 found recognizedText); both belong to this computer alone
// and are neither hashed nor mirrored.
//
// Beside the record tables, RecordStamp keeps who changed each record last
// and when (also for deleted records), and MirrorState holds named values:
// "deviceId", this computer's id, made when the store is created. Stores
// made before these tables existed are given them when opened.
namespace StoreFile {

inline constexpr char fileName[] = "Paxlet.store";

// Creates the folder (mode 0700) and opens the file in it, creating a new
// store when there is none. Throws StorageError with a German description,
// StoreBusyError when another program holds the file locked.
std::unique_ptr<SqlDatabase> open(const QString& folder);

// Opens an existing store that cannot be written for reading only, without
// writing anything into the folder. Throws StorageError when the file is not
// a complete store of the current form.
std::unique_ptr<SqlDatabase> openReadOnly(const QString& folder);

// Throws the error an SQLite failure while opening the store in `folder`
// means: busy, damaged, or (StoreUnwritableError) unavailable for another
// reason.
[[noreturn]] void failOpening(const QString& folder, const SqlError& error);

// Why the store in `folder` cannot be written, as a short German sentence
// for the user; never any contents.
QString failureReason(const QString& folder, const StorageError& error);

// Once the contents were read without error: write-ahead log, durable
// commits, foreign keys.
void enableDurableWrites(SqlDatabase& db);

} // namespace StoreFile
