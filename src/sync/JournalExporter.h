#pragma once

#include "RecordChange.h"
#include "BlobFolder.h"
#include "DeviceFolder.h"
#include "Journal.h"

#include <QSet>

class ClipStore;

// Writes the changes made on this computer to its own folder: the blobs
// first, then the journal lines that name them. Starts with a snapshot of
// everything this computer changed when its folder holds none, and starts a
// new generation once the journal has grown past `compactBytes`.
class JournalExporter {
public:
    JournalExporter(ClipStore& store, const QString& containerPath, qint64 compactBytes);

    // Whether local changes are waiting to be written.
    bool hasPending() const;
    // Throws StorageError; a later call starts again from what the folder holds.
    void exportPending();

private:
    void compact();
    QByteArray linesFor(const QList<LocalChange>& changes, QSet<QString>* blobNames);

    ClipStore& m_store;
    DeviceFolder m_folder;
    BlobFolder m_blobs;
    Journal m_journal;
    qint64 m_compactBytes;
    bool m_opened = false;
    qint64 m_exportedSequence = 0;
};
