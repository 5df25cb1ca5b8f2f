#pragma once

#include "Mirror.h"
#include "FolderWatch.h"
#include "JournalExporter.h"
#include "JournalImporter.h"

#include <QTimer>

#include <memory>

class ClipStore;
class SyncKey;

// Mirrors the clip store through a sync folder that a file-synchronisation
// engine (Syncthing, Nextcloud, Dropbox, a network share) keeps equal on the
// user's computers. Each computer writes only its own folder under
// <sync folder>/<container id>/ and reads the others' (see DeviceFolder and
// JournalRecord for the files). Local commits are exported right after they
// happen; the folder is imported when it changes and every few seconds (every
// few minutes where the file system reports every change to the watcher), in
// batches read away from the main thread. A batch that stopped at its byte
// budget is followed by the next one right away, unless it moved nothing:
// then the next import waits for the folder to change. The account is
// usable when the sync folder exists and is writable; the sync folder
// itself is never created here. Everything is sealed with the sync key;
// without a key, or with one that does not fit the folder's key file,
// nothing is read or written and the mirroring event says why. The check
// value of the key file last found is kept in the store: once a key file
// was seen, a missing or different one means the password was changed on
// another computer, and this one stops rather than writing its old key
// file back.
class FolderMirror : public Mirror {
    Q_OBJECT

public:
    struct Options {
        int rescanMs = 10000;
        // Where the file system reports every change to the watcher.
        int watchedRescanMs = 5 * 60 * 1000;
        int debounceMs = 200;
        qint64 compactBytes = 1024 * 1024;
        qint64 blobGraceMs = 120000;
        qint64 maxBatchBytes = 32 * 1024 * 1024;
        // Other computers' folders unchanged for longer are removed (the
        // history's retention period); 0: never.
        qint64 deviceMaxAgeMs = 0;
    };

    // Starts working once the event loop runs.
    FolderMirror(ClipStore& store, const QString& syncFolder, const QString& containerId,
                 std::shared_ptr<const SyncKey> key, const Options& options, QObject* parent = nullptr);

    void checkAccount(std::function<void(bool available)> answer) override;

    // Write the local changes not written yet / read what the other
    // computers wrote, now. Each raises the mirroring events when it did
    // something; an import ends later, with importFinished().
    void exportNow();
    void importNow();
    bool isImporting() const { return m_importer.isRunning(); }

    QString containerPath() const { return m_containerPath; }

signals:
    void importFinished();

private:
    bool isAccountAvailable() const;
    bool refreshAccount();
    // Whether the key fits the folder; reports it when that changed.
    bool keyFits();
    void imported(const JournalImporter::Result& result);

    ClipStore& m_store;
    QString m_syncFolder;
    QString m_containerPath;
    QString m_containerId;
    std::shared_ptr<const SyncKey> m_key;
    QString m_keyProblem; // as last reported
    QByteArray m_keyFileSeen; // the key file's check value as last found
    JournalExporter m_exporter;
    JournalImporter m_importer;
    FolderWatch m_watch;
    QTimer m_exportSoon;
    QTimer m_importSoon; // the next batch; an import started meanwhile takes its place
    bool m_accountAvailable = false;
    bool m_importAgain = false;   // asked for while a batch ran
    bool m_batchFollows = false;  // m_importSoon still stands for an import
};
