#pragma once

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

// A failure reported by SQLite itself; the description is SQLite's message.
class SqlError : public StorageError {
public:
    using StorageError::StorageError;
};
