#pragma once

#include <QString>

// What mirroring is doing now, as shown in the sync settings.
class SyncStatus {
public:
    // noAccount: the sync folder does not exist; folderNotWritable: it
    // exists, but this user cannot write into it.
    enum class Case { error, unavailableInBuild, off, noAccount, folderNotWritable, active, syncing };
    enum class Tint { secondary, orange, green, blue };

    SyncStatus(Case c = Case::off, const QString& message = QString())
        : m_case(c)
        , m_message(c == Case::error ? message : QString())
    {
    }
    static SyncStatus error(const QString& message) { return SyncStatus(Case::error, message); }

    Case kind() const { return m_case; }
    const QString& message() const { return m_message; }

    // German text, symbol name and tint of the status row.
    QString text() const;
    QString symbolName() const;
    Tint tint() const;

    bool operator==(const SyncStatus& other) const = default;

private:
    Case m_case;
    QString m_message;
};
