#pragma once

#include "DeviceFolder.h"
#include "JournalRecord.h"
#include "JournalReader.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>

class ClipStore;

// Reads the other computers' snapshots and journals from where the last
// import stopped and hands the newest version of each record to the store,
// together with the new read positions, so that both are committed at once.
// Lines that cannot be used are dealt with one by one:
//  - unreadable or too long: skipped for good, reported;
//  - written by a newer format: kept for a later version, reported;
//  - naming a blob that is missing or does not match its name: read again
//    by later imports (sync engines deliver files in any order), reported
//    once it has been missing for `blobGraceMs`.
// Later lines of the same computer are still applied; the read position of
// that computer stays at the first line kept for later.
class JournalImporter {
public:
    struct Result {
        int linesRead = 0;
        std::optional<int> changed = 0; // nothing: the store could not commit
        QString problem;                // the first problem's German description
        bool waiting = false;           // lines wait for their blobs
        bool more = false;              // stopped at the byte limit of one import
    };

    JournalImporter(ClipStore& store, const QString& containerPath, qint64 blobGraceMs, qint64 maxBatchBytes);

    Result importNew();
    // The other computers' folders and blob folders, to be watched.
    QStringList deviceFolderPaths() const;

private:
    struct Position {
        int generation = 0;
        bool inJournal = false;
        qint64 offset = 0;

        QString text() const;
        static Position from(const QString& text);
        bool isBefore(const Position& other) const;
        bool operator==(const Position& other) const = default;
    };
    struct Candidate {
        JournalRecord record;
        QString device;
        Position at;
    };
    struct Batch {
        Result result;
        QHash<QUuid, Candidate> newest;
        QHash<QString, Position> held;
        qint64 budget = 0;
    };

    QStringList otherDevices() const;
    Position readDevice(const DeviceFolder& folder, Position from, Batch& batch);
    bool readLines(JournalReader& reader, const QString& device, Position& position, Batch& batch);
    std::optional<RemoteChange> changeFor(const Candidate& candidate, Batch& batch);
    void hold(Batch& batch, const QString& device, const Position& at);
    void report(Batch& batch, const QString& description, const QString& where);

    ClipStore& m_store;
    QString m_containerPath;
    qint64 m_blobGraceMs;
    qint64 m_maxBatchBytes;
    QElapsedTimer m_clock;
    QHash<QString, qint64> m_waitingSince; // blob path → first seen missing
    QSet<QString> m_logged;
};
