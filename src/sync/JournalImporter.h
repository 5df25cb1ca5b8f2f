#pragma once

#include "BatchReader.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ClipStore;
class SyncKey;

// Imports the other computers' snapshots and journals in batches. A batch
// is read, checked and its blobs loaded on a worker thread (BatchReader);
// the main thread then hands the changes to the store in slices short
// enough to keep the panel responsive, the last slice together with the new
// read positions, so that both are committed at once. Problems are
// described in German and logged without any clip content: each once per
// run, at most a few per file, for a bounded number of files. Destroying
// the importer cancels a batch being read.
class JournalImporter {
public:
    struct Result {
        int linesRead = 0;
        std::optional<int> changed = 0; // nothing: the store could not commit
        QString problem;                // the first problem's German description
        bool waiting = false;           // lines wait for their blobs
        bool more = false;              // stopped at the byte limit of one batch
        bool progressed = false;        // changes applied or read positions moved
        bool ownEndMoved = false;       // the others say something new of this computer's files
    };

    // `key` opens the lines and blobs; start() is called only while it is set.
    // `deviceMaxAgeMs`: see BatchReader::Request.
    JournalImporter(ClipStore& store, const QString& containerPath, qint64 blobGraceMs, qint64 maxBatchBytes,
                    qint64 deviceMaxAgeMs, std::shared_ptr<const SyncKey> key);
    ~JournalImporter();

    bool isRunning() const { return m_running; }
    // Starts a batch; `done` is called on the main thread once it is in the
    // store. Does nothing while a batch runs.
    void start(std::function<void(const Result&)> done);
    // The other computers' folders and blob folders, as the last batch
    // found them, to be watched.
    QStringList deviceFolderPaths() const;
    // The furthest end known of each other computer, and the furthest the
    // others have seen of this one, as the last batch found them.
    const DeviceHead::Seen& ends() const { return m_ends; }
    const DeviceHead& ownEnd() const { return m_ownEnd; }

    // The longest a slice of store writes may take on the main thread.
    static constexpr qint64 sliceMs = 25;
    static constexpr int maxWatchedDevices = 200;
    static constexpr int maxLoggedPerPlace = 3;
    static constexpr int maxLoggedPlaces = 256;

private:
    QStringList otherDevices();
    void applyNext();
    void finish();
    void report(const BatchReader::Problem& problem);

    ClipStore& m_store;
    QString m_containerPath;
    qint64 m_blobGraceMs;
    qint64 m_maxBatchBytes;
    qint64 m_deviceMaxAgeMs;
    std::shared_ptr<const SyncKey> m_key;
    QElapsedTimer m_clock;
    QHash<QString, qint64> m_waitingSince; // "<device>/<blob>" → first seen missing
    QHash<QString, BatchReader::Shortfall> m_shortfalls;
    DeviceHead::Seen m_ends;
    DeviceHead m_ownEnd;
    QHash<QString, QString> m_parked;      // see BatchReader::Request
    QHash<QString, QString> m_refusedHeads; // see BatchReader::Request
    // The other computers as the last batch found them: the folder is
    // listed away from the main thread, except once for the first batch.
    std::optional<QStringList> m_devices;
    QSet<QString> m_logged;                // log lines written
    QHash<QString, int> m_loggedPerPlace;  // log lines written per problem and place
    // Read from the store once, then kept up with what the batches apply;
    // local changes make it older than the store, never newer.
    std::optional<QHash<QUuid, RecordStamp>> m_known;

    bool m_running = false;
    std::function<void(const Result&)> m_done;
    BatchReader::Batch m_batch;
    qsizetype m_applied = 0;  // changes of the batch handed to the store
    int m_sliceChanges = 16;  // changes per slice, adapted to the time slices take
    Result m_result;

    std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    QThreadPool m_worker;
    QObject m_context; // delivers the worker's batch; gone with the importer
};
