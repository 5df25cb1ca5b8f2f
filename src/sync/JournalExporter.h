#pragma once

#include "RecordChange.h"
#include "BlobFolder.h"
#include "Journal.h"

#include <QSet>

#include <memory>

class ClipStore;
class SyncKey;

// Writes the changes made on this computer to its own folder: the blobs
// first, then the journal lines that name them. The folder is rebuilt from
// the store, never trusted: an export that finds the folder not exactly as
// this computer left it (a file gone or changed, a link, device or pipe in
// place of a file or folder, which is removed and reported) starts a new
// generation with a snapshot of everything this computer changed, and so
// does one that finds the journal grown past `compactBytes`. Lines of this
// computer's device id that it did not write mean that a copy of its store
// runs elsewhere: this computer then takes a new device id. Each new
// generation opens this computer's blobs and writes anew those that do not
// hold the bytes their name says. Files sealed
// with another key, or not at all (by an older version), are replaced by a
// new generation sealed with the current key.
class JournalExporter {
public:
    // `key` is used only while it is set.
    JournalExporter(ClipStore& store, const QString& containerPath, qint64 compactBytes,
                    std::shared_ptr<const SyncKey> key);
    ~JournalExporter();

    // What the other computers' heads say (see Journal::setSeen), for the
    // next check and head.
    void setSeen(const DeviceHead::Seen& others, const DeviceHead& ownEnd);
    // Whether local changes are waiting to be written or the folder needs
    // to be written anew.
    bool hasPending();
    // Throws StorageError; a later call starts again from the store. A
    // foreign entry that was replaced is reported by a StorageError too,
    // after the folder was written anew.
    void exportPending();

private:
    struct Folders {
        FolderHandle device;
        std::unique_ptr<BlobFolder> blobs;
        bool replaced = false;
    };

    Folders openFolders() const;
    Journal::Check checkFolder(const FolderHandle& device);
    void renewDeviceId();
    void compact(Folders& folders);
    // The record lines of the changes, their blobs written first. `names`,
    // for a snapshot, gets the names of the blobs, each checked by opening.
    QList<QByteArray> linesFor(const QList<LocalChange>& changes, BlobFolder& blobs, QSet<QString>* names,
                               bool* replaced);
    QString markKey() const;
    QString sealedKey() const;
    bool sealedWithKey() const;

    ClipStore& m_store;
    QString m_syncFolder;
    QString m_containerName;
    qint64 m_compactBytes;
    std::shared_ptr<const SyncKey> m_key;
    std::unique_ptr<Journal> m_journal;
    DeviceHead::Seen m_seen;
    DeviceHead m_ownEnd;
    qint64 m_exportedSequence = 0;
};
