#pragma once

#include "BlobFolder.h"
#include "DeviceFolder.h"
#include "DeviceHead.h"
#include "JournalRecord.h"
#include "RecordChange.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <optional>

class JournalReader;
class SyncKey;

// One import's reading, made away from the main thread: the other
// computers' lines from where the last import stopped, opened with the sync
// key (a line that does not open is skipped and reported, also one that
// claims to be sealed with an earlier key: its computer writes its folder
// anew once it has the current one), the blobs the newest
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
//
// Whatever another computer (or anyone with access to the folder) puts
// there costs at most the budget: no line counts for less than the
// shortest sealed line, the search for the end of a line too long stops at
// the budget, and a file whose last line is too long and has no line feed
// is passed over until it changes. Problems are grouped per kind and
// place, with a count, and only a few groups are kept.
//
// The furthest head (DeviceHead) seen of each device is kept too
// ("end/<device>"), and the heads say what their computers have seen of
// the others: files of an older generation than the furthest end known
// are not read,
// files shorter than their head are read as far as they go, and either is
// reported once it has lasted the grace period (a sync engine may bring a
// head before the files it names) — once for as long as it lasts.
class BatchReader {
public:
    // A device whose files fall short of their head, since when (on the
    // clock of waitingSince) and whether that was reported.
    struct Shortfall {
        qint64 since = 0;
        bool reported = false;
    };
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
        QHash<QString, Shortfall> shortfalls; // by device
        qint64 elapsedMs = 0;   // on the clock of waitingSince
        qint64 graceMs = 0;
        qint64 budget = 0;      // bytes of lines and blobs
        qint64 nowMs = 0;       // the current time, for times from the future
        // A device folder none of whose files changed for longer is removed
        // unread: no computer writes it any more. 0: kept however old.
        qint64 deviceMaxAgeMs = 0;
        // "<device>/<file>" → the file's mark (JournalReader::mark) when its
        // last line was found too long without a line feed.
        QHash<QString, QString> parked;
        // Device → the mark (FolderHandle::mark) of its head when it did
        // not open: not read again until it changes.
        QHash<QString, QString> refusedHeads;
        // Set by the main thread: the batch stops as soon as it can.
        std::shared_ptr<const std::atomic_bool> cancelled;
    };
    struct Problem {
        QString description;
        QString where;       // a device, "<device>/<file>" or "<device>/<blob>"
        qint64 offset = -1;  // where in the file the first one starts
        int count = 1;
    };
    struct Batch {
        QList<RemoteChange> changes;
        QHash<QString, QString> state; // values to store with the changes
        QHash<QString, qint64> waitingSince;
        QHash<QString, Shortfall> shortfalls;
        QHash<QString, QString> parked;
        QHash<QString, QString> refusedHeads;
        QStringList devices;     // the other computers' folders found
        QList<Problem> problems; // at most maxProblems
        DeviceHead::Seen ends;   // the furthest end known of each other computer
        DeviceHead ownEnd;       // the furthest end the others saw of this one
        int linesRead = 0;
        bool waiting = false;  // lines wait for their blobs, or files for their end
        bool more = false;     // stopped at the budget
    };

    static QString positionKey(const QString& device);
    static QString heldKey(const QString& device);
    static QString endKey(const QString& device);
    // The stored keys a request needs for these devices.
    static QStringList stateKeys(const QStringList& devices);

    static Batch read(const Request& request);

    static constexpr int maxHeldLines = 1000;
    static constexpr int maxProblems = 32;

private:
    struct Position {
        int generation = 0;
        bool inJournal = false;
        qint64 offset = 0;
        bool skipping = false; // inside a line found too long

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
        std::optional<DeviceHead> head;
        std::optional<BlobFolder> blobs;
        Position stored;
        Position reached;
        QList<Position> held;       // as stored
        QList<Position> keep;       // held on after this batch
    };

    explicit BatchReader(const Request& request);
    // `restart`: read the current generation from its start.
    void readDevice(const QString& device, DeviceState& state, bool restart);
    // False when the files are older than some seen before.
    void readHead(const QString& device, DeviceState& state);
    bool checkEnd(const QString& device, const DeviceState& state, int generation);
    void fallShort(const QString& device, const char* description, const QString& where);
    void readHeld(const QString& device, DeviceState& state);
    bool readLines(JournalReader& reader, const QString& device, Position& position, bool once);
    void take(const QByteArray& line, const QString& device, const Position& at);
    void load(std::map<QString, DeviceState>& devices);
    // False when the candidate's blobs are not there (yet).
    bool loadBlobs(const Candidate& candidate, DeviceState& state);
    void report(const QString& description, const QString& where, qint64 offset = -1);
    bool isCancelled() const;
    static QString place(const QString& device, const Position& at);
    static QString fileName(const Position& at);
    static qint64 maxLineBytes();

    const Request& m_request;
    Batch m_batch;
    qint64 m_budget;
    QHash<QUuid, Candidate> m_newest;
    QMultiHash<QString, Position> m_heldNewer; // lines of a newer format, by device
    DeviceHead::Seen m_vouched; // the furthest ends the computers' heads name of each other
};
