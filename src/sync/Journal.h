#pragma once

#include "DeviceHead.h"
#include "FolderHandle.h"

#include "RecordStamp.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class SyncKey;

// This computer's own snapshot and journal in its device folder, every line
// sealed with the sync key (SealedLine). What was
// written is kept in memory: appending rewrites the journal from memory
// through a temporary file, so that a sync engine never sees half a line,
// and starting a generation writes a snapshot and removes everything else
// in the folder. Which files were written last (generation, inode, size and
// time) is kept as text, so that a later run can tell them from files
// written by someone else; only files exactly as left are read back, by a
// new run that goes on with them. Every write ends with the head
// (DeviceHead), which tells the other computers where the files end.
class Journal {
public:
    // What the folder holds beside the files written by this computer.
    struct Check {
        bool intact = false;      // the current generation is in place as written
        bool refused = false;     // a link, device, pipe, folder or over-size file stood under a file's name
        bool otherWriter = false; // lines of this device id that this computer did not write
    };

    // Files larger than this in the own folder are refused.
    static constexpr qint64 maxFileBytes = 256 * 1024 * 1024;

    // `written`: the text written() gave at the end of the last run, empty
    // when there is none. `key` must outlive the journal.
    Journal(const QString& deviceId, const QString& written, const SyncKey& key);

    // What the store holds as the last change of a record; nothing when it
    // never saw the record.
    using StampLookup = std::function<std::optional<RecordStamp>(const QUuid&)>;

    // `localSequence`: the store's last local change. A line of this device
    // that opens with the key was written by another computer when it is
    // numbered beyond that, or names a change the store never made (a
    // record it does not know, or a newer change than it knows); a line
    // this computer wrote in an earlier run or generation, put back or
    // left over, is not.
    Check check(const FolderHandle& folder, qint64 localSequence, const StampLookup& stampOf);
    int generation() const { return m_generation; }
    // The last local sequence number the folder holds, as written() said.
    qint64 writtenSequence() const { return m_writtenSequence; }
    qint64 journalBytes() const { return m_journal.size(); }
    // The generation a new snapshot gets: never one this device used before.
    int nextGeneration() const;
    // `sequence`: the local sequence number the files are complete up to.
    QString written(qint64 sequence) const;

    // What the next head says of the other computers, and the furthest end
    // they say they have seen of this one: files behind that are written
    // anew, in a generation past it.
    void setSeen(const DeviceHead::Seen& others, const DeviceHead& ownEnd);

    // Seal and write record lines (JournalRecord::line). Throw StorageError.
    void append(const FolderHandle& folder, const QList<QByteArray>& lines);
    void startGeneration(const FolderHandle& folder, int generation, const QList<QByteArray>& lines);

private:
    struct Mark {
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const Mark& other) const = default;
    };

    static std::optional<Mark> markOf(const FolderHandle& folder, const QString& name);
    bool hasForeignLines(const FolderHandle& folder, const QString& name, int generation, qint64 localSequence,
                         const StampLookup& stampOf) const;
    bool adopt(const FolderHandle& folder);
    void remember(const FolderHandle& folder, const QString& name);
    QByteArray seal(const QString& name, qint64 offset, const QList<QByteArray>& lines) const;
    void writeHead(const FolderHandle& folder);

    QString m_deviceId;
    const SyncKey& m_key;
    int m_generation = 0;        // written by this run; 0: nothing yet
    int m_lastGeneration = 0;    // the highest generation this device used
    int m_foundGeneration = 0;   // the highest one in the folder at the last check
    int m_headGeneration = 0;    // the one the own head named at the last check
    qint64 m_snapshotBytes = 0;
    DeviceHead::Seen m_seen;
    DeviceHead m_ownEnd;
    qint64 m_writtenSequence = 0;
    QByteArray m_journal;
    QHash<QString, Mark> m_marks; // files as last written
};
