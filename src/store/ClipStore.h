#pragma once

#include "ClipItem.h"
#include "Pinboard.h"
#include "RecordChange.h"
#include "Retention.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class ExternalStorage;
class SqlDatabase;
class StorageError;
class ClipRows;
class StampRows;
class SqlStatement;
class StoredTexts;
class WalCheckpointer;

// The single facade over the stored clips and pinboards. Every record is read
// once when the store opens and kept in an identity map for the whole run
// (long texts stay in the file and are read when asked for);
// edits stay pending until save(), which writes them in one durable
// transaction and then always announces clipStoreChanged.
//
// Other programs may read the file at any time (a backup, an indexer, the
// sqlite3 shell). Their locks are waited out briefly; a save that still
// meets one keeps its changes pending and is tried again by itself.
class ClipStore : public QObject {
    Q_OBJECT

public:
    // How long opening keeps trying while another program holds the file.
    static constexpr int openBusyBoundMs = 2000;
    // Pauses before a save that met a lock is tried again: doubling from the
    // first to the last, which then repeats until the save goes through.
    static constexpr int firstSaveRetryMs = 250;
    static constexpr int lastSaveRetryMs = 16000;
    // The pause before a save that failed for another reason (a full disk,
    // a write error) is tried again.
    static constexpr int failedSaveRetryMs = 30000;

    // Opens (or creates) "Paxlet.store" in `folder`, by default the user's
    // data folder. Throws StorageError when the folder cannot be created or the
    // file is not a usable store, StoreBusyError when another program held it
    // locked for longer than openBusyBoundMs. A store that is intact but
    // cannot be written (a full disk) is opened for reading only: it says so
    // in saveProblem(), and the first save that goes through again makes it
    // writable.
    explicit ClipStore(const std::optional<QString>& cloudContainer = std::nullopt,
                       const QString& folder = QString());
    ~ClipStore() override;

    const std::optional<QString>& cloudContainer() const { return m_cloudContainer; }
    const QString& folder() const { return m_folder; }

    // Why changes cannot be written now, as a German sentence without any
    // contents; empty while saves go through. Changes stay pending meanwhile
    // and are tried again with every save and every failedSaveRetryMs.
    const QString& saveProblem() const { return m_saveProblem; }
    bool isReadOnly() const { return m_readOnly; }

    // Every clip, newest first.
    QList<ClipRef> allItems();

    // While one lives, the texts read from the store share one read
    // transaction: preparing the search reads thousands of them, and each
    // read of its own would take and give back SQLite's file lock.
    class ReadBatch {
    public:
        explicit ReadBatch(SqlDatabase& db);
        ~ReadBatch();
        ReadBatch(const ReadBatch&) = delete;
        ReadBatch& operator=(const ReadBatch&) = delete;

    private:
        SqlDatabase* m_db = nullptr; // while a transaction of its own is open
    };
    ReadBatch readBatch();
    // Every pinboard, oldest first.
    QList<BoardRef> pinboards() const;

    // Stores a new clip, or folds it into the clip with the same content hash,
    // which moves to the top of the history.
    void add(const ClipRef& item);
    void save();
    // Saves at the end of the run: a lock another program holds is waited
    // for up to openBusyBoundMs, since no later try would come.
    void saveBeforeExit();
    void deleteItem(const ClipRef& item);
    void updateText(const ClipRef& item, const QString& text);
    BoardRef createPinboard(const QString& name, const std::optional<QString>& colorHex = std::nullopt);
    void deletePinboard(const BoardRef& board);
    void removeDuplicates();
    // Deletes unpinned clips created strictly before now minus the period.
    void applyRetention(Retention retention);
    // Deletes every unpinned clip.
    void clearHistory();

    // Keeps what recognising the text in a clip's image gave: the text, or
    // none when nothing was found or the image could not be looked at.
    // Written at once and announced, but not as a change of the record: it
    // is not mirrored, and each computer recognises its own. When it cannot
    // be written it is held for the run and goes with the record's next save.
    void recordRecognition(const ClipRef& item, const std::optional<QString>& text);

    // Announces a change without saving (used after a duplicate sweep that
    // follows changes from another computer).
    void postStoreChanged();

    // Mirroring. Every commit stamps the records it writes or deletes; a
    // change made here gets this computer's device id, a time later than the
    // record's previous stamp, and the next local sequence number.
    const QString& deviceId() const { return m_deviceId; }
    // The sequence number of the last local change.
    qint64 localSequence() const { return m_sequence; }
    // The records whose last change was made here after `sequence`, oldest
    // change first. Empty when the stamps cannot be read.
    QList<LocalChange> localChangesSince(qint64 sequence);
    // The stamp of a record's last change, also of a deleted record; none
    // when the record was never seen or the stamps cannot be read.
    std::optional<RecordStamp> stamp(const QUuid& id);
    // The stamps of every record's last change, as committed; empty when
    // they cannot be read.
    QHash<QUuid, RecordStamp> stamps();
    // A value the mirror keeps with the store; empty when unset.
    QString mirrorState(const QString& key);
    // Writes one such value at once. Throws StorageError.
    void setMirrorState(const QString& key, const QString& value);
    // Takes a new device id, for a computer that found another one writing
    // under its id (a copied store). The records this computer changed keep
    // their stamps under the new id. Throws StorageError.
    void renewDeviceId();
    // Applies every change that is newer than the record's stamp here,
    // writes `state` with them in one transaction and announces the commit
    // like save(). Boards are applied before clips; a clip pinned to a board
    // not known yet is pinned when the board arrives. Changes applied here
    // are never reported as local ones. Returns how many records changed, or
    // nothing when the commit failed (it is logged, the changes stay pending
    // and go with the next commit).
    std::optional<int> applyRemote(const QList<RemoteChange>& changes, const QHash<QString, QString>& state);

signals:
    void clipStoreChanged();
    void saveProblemChanged();
    // A commit wrote or deleted records changed on this computer.
    void localChangesCommitted();

private:
    // What the pending import brings to the next commit: stamps of applied
    // remote changes, records it touched that keep their stamp, and values.
    struct Applied {
        RecordType type;
        RecordStamp stamp;
        bool deleted;
    };
    struct Import {
        QHash<QUuid, Applied> applied;
        QSet<QUuid> untouched;
        QHash<QString, QString> state;
    };

    void open();
    void openReadOnly(const StorageError& reason);
    void reopenWritable();
    void startCheckpoints(SqlDatabase& db);
    void load();
    void failedSave(const StorageError& error);
    void setSaveProblem(const QString& problem);
    void ensureOrdered();
    void insert(const ClipRef& item);
    void markDeleted(const ClipRef& item);
    // A commit of local changes returns once they are on the disk. Changes
    // read from other computers' files go with their read positions, and a
    // commit lost to a power cut only means reading them again: theirs
    // leaves the disk to the checkpoints and keeps the main thread free.
    enum class Durability { onDisk, readAgainIfLost };
    void writePending(Durability durability = Durability::onDisk);
    void stampLocal(RecordType type, const QUuid& id, bool deleted);
    void applyBoard(const RemoteChange& change, QHash<QUuid, BoardRef>& boards,
                    QHash<QUuid, QList<ClipRef>>& unresolved);
    void applyClip(const RemoteChange& change, QHash<QUuid, ClipRef>& clips, const QHash<QUuid, BoardRef>& boards,
                   QHash<QUuid, QList<ClipRef>>& unresolved);
    std::optional<Applied> lastChange(const QUuid& id);
    static bool isPinned(const ClipItem& item);

    std::optional<QString> m_cloudContainer;
    QString m_folder;
    std::unique_ptr<WalCheckpointer> m_checkpointer; // after the connection it serves ends
    std::unique_ptr<SqlDatabase> m_db;
    std::shared_ptr<ExternalStorage> m_external;
    std::shared_ptr<StoredTexts> m_texts;
    std::unique_ptr<ClipRows> m_rows;
    std::unique_ptr<StampRows> m_stamps;
    std::unique_ptr<SqlStatement> m_updateRecognition;
    QString m_deviceId;
    qint64 m_sequence = 0;
    Import m_import;

    QList<ClipRef> m_items; // newest first once ensureOrdered() ran
    quint64 m_orderStamp = 0;
    QList<BoardRef> m_boards;
    QList<ClipRef> m_deletedItems;
    QList<BoardRef> m_deletedBoards;
    QTimer m_saveRetry;
    int m_saveRetryMs = 0; // the last pause; 0 while saves go through
    QString m_saveProblem;
    bool m_readOnly = false;
};
