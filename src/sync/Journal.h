#pragma once

#include "DeviceFolder.h"

#include <QByteArray>

// This computer's own snapshot and journal. Appending rewrites the journal
// through a temporary file, so that a sync engine never sees half a line;
// starting a generation writes a snapshot that replaces everything before.
class Journal {
public:
    explicit Journal(const DeviceFolder& folder);

    // Reads what the folder holds: the current generation (0: none) and the
    // highest local sequence number written to it.
    void open();
    int generation() const { return m_generation; }
    qint64 writtenSequence() const { return m_writtenSequence; }
    // Whether the current generation's snapshot is still in place.
    bool isIntact() const;
    qint64 journalBytes() const;

    // Throw StorageError.
    void append(const QByteArray& lines);
    // `sequence`: the local sequence number the snapshot is complete up to.
    void startGeneration(const QByteArray& snapshot, qint64 sequence);

private:
    qint64 highestSequence(const QString& path) const;

    DeviceFolder m_folder;
    int m_generation = 0;
    qint64 m_writtenSequence = 0;
};
