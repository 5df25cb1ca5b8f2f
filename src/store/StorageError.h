#pragma once

#include "SqlFault.h"

#include <QString>

#include <stdexcept>

// Why stored data could not be read or written: the store's database, or the
// files that mirroring keeps in the sync folder. The description is a German
// sentence fit for an alert or the sync pane; it names files but never clip
// contents.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString& description)
        : std::runtime_error(description.toStdString())
        , m_description(description)
    {
    }

    const QString& description() const { return m_description; }

private:
    QString m_description;
};

// A failure reported by SQLite itself; the description is SQLite's message,
// the result code SQLite's extended code.
class SqlError : public StorageError {
public:
    SqlError(const QString& description, int resultCode)
        : StorageError(description)
        , m_resultCode(resultCode)
    {
    }

    int resultCode() const { return m_resultCode; }
    SqlFault fault() const { return SqlFaults::classify(m_resultCode); }

private:
    int m_resultCode;
};

// The store could not be opened because another program held it locked for
// longer than opening waits.
class StoreBusyError : public StorageError {
public:
    using StorageError::StorageError;
};

// The store is a usable file but could not be opened for writing: a full
// disk, an input/output error, no permission for the files beside it.
class StoreUnwritableError : public StorageError {
public:
    using StorageError::StorageError;
};
