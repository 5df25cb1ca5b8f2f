#pragma once

#include "BlobFolder.h"
#include "DeviceFolder.h"
#include "JournalRecord.h"
#include "RecordChange.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class JournalReader;
class SyncKey;

// One import's reading, made away from the main thread: the other
// computers' lines from where the last import stopped, opened with the sync
// key (a line that does not open is skipped and reported; the lines of a
// computer that still seals with an earlier key wait for it to write its
// folder anew), the blobs the newest
// version of each record needs, the checks of every field. Everything it
// reads, lines and blobs together, stays within one byte budget; what does
// not fit is left for the next batch.
//
// Per device the store keeps where reading goes on ("position/<device>")
// and the lines held back ("held/<device>"): lines of a newer format, kept
// for a later version, and lines whose blob has not arrived, kept until it
// does or until the grace period is over (then the line is skipped and
// reported). Held lines are read again one by one, so they never keep the
// lines behind them from being read.
class BatchReader {
public:
    // What the main thread hands over.
    struct Request {
        QString containerPath;
        QString ownDevice;
        std::shared_ptr<const SyncKey> key;
        QHash<QString, QString> state; // stored values, by key
        // Stamps of records as the store held them (or older): a version
        // that is not newer is passed over before its blobs are read.
        QHash<QUuid, RecordStamp> known;
        QHash<QString, qint64> waitingSince; // "<device>/<blob>" → when first missed
        qint64 elapsedMs = 0;   // on the clock of waitingSince
        qint64 graceMs = 0;
        qint64 budget = 0;      // bytes of lines and blobs
        qint64 nowMs = 0;       // the current time, for times from the future
    };
    struct Problem {
        QString description;
        QString where;
    };
    struct Batch {
        QList<RemoteChange> changes;
        QHash<QString, QString> state; // values to store with the changes
        QHash<QString, qint64> waitingSince;
        QList<Problem> problems;
        int linesRead = 0;
        bool waiting = false;  // lines wait for their blobs
        bool more = false;     // stopped at the budget
    };

    static QString positionKey(const QString& device);
    static QString heldKey(const QString& device);
    // The stored keys a request needs for these devices.
    static QStringList stateKeys(const QStringList& devices);

    static Batch read(const Request& request);

    static constexpr int maxHeldLines = 1000;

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
    struct DeviceState {
        FolderHandle folder;
        std::optional<BlobFolder> blobs;
        Position stored;
        Position reached;
        QList<Position> held;       // as stored
        QList<Position> keep;       // held on after this batch
    };

    explicit BatchReader(const Request& request);
    // `restart`: read the current generation from its start.
    void readDevice(const QString& device, DeviceState& state, bool restart);
    void readHeld(const QString& device, DeviceState& state);
    bool readLines(JournalReader& reader, const QString& device, Position& position, bool once);
    // False when the device's lines cannot be read on from this one.
    bool take(const QByteArray& line, const QString& device, const Position& at);
    void load(std::map<QString, DeviceState>& devices);
    // False when the candidate's blobs are not there (yet).
    bool loadBlobs(const Candidate& candidate, DeviceState& state);
    void report(const QString& description, const QString& where);
    static QString where(const QString& device, const Position& at);
    static QString fileName(const Position& at);
    static qint64 maxLineBytes();

    const Request& m_request;
    Batch m_batch;
    qint64 m_budget;
    QHash<QUuid, Candidate> m_newest;
    QMultiHash<QString, Position> m_heldNewer; // lines of a newer format, by device
};
