#pragma once

#include <QString>

#include <stdexcept>

// Why the store could not be opened or written. The description is a German
// sentence fit for an alert; it names files but never clip contents.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& description)
        : std::runtime_error(description.toStdString())
        , m_description(description)
    {
    }

    const QString& description() const { return m_description; }

private:
    QString m_description;
};

// A failure reported by SQLite itself; the description is SQLite's message.
class SqlError : public StoreError {
public:
    using StoreError::StoreError;
};
