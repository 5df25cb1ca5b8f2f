#include "ClipStore.h"

#include "DataPaths.h"
#include "SystemLog.h"
#include "ClipRows.h"
#include "Clock.h"
#include "ContentHash.h"
#include "ExternalStorage.h"
#include "SqlDatabase.h"
#include "StampRows.h"
#include "StorageError.h"
#include "StoredTexts.h"
#include "SqlStatement.h"
#include "StoreFile.h"
#include "WalCheckpointer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <functional>
#include <vector>

ClipStore::ClipStore(const std::optional<QString>& cloudContainer, const QString& folder)
    : m_cloudContainer(cloudContainer)
    , m_folder(folder.isEmpty() ? DataPaths::storeFolder() : folder)
{
    m_saveRetry.setSingleShot(true);
    connect(&m_saveRetry, &QTimer::timeout, this, &ClipStore::save);
    // A lock another program holds for a moment is waited out, with pauses
    // growing from 20 ms; only one held past the bound reaches the caller.
    QDeadlineTimer bound(openBusyBoundMs);
    for (int pauseMs = 20;; pauseMs = std::min(pauseMs * 2, 320)) {
        try {
            open();
            return;
        } catch (const StoreBusyError&) {
            if (bound.hasExpired())
                throw;
        }
        QThread::msleep(ulong(std::min<qint64>(pauseMs, bound.remainingTime())));
    }
}

void ClipStore::open()
{
    m_stamps.reset();
    m_updateRecognition.reset();
    m_rows.reset();
    m_external.reset();
    m_texts.reset();
    try {
        m_db = StoreFile::open(m_folder);
    } catch (const StoreUnwritableError& error) {
        openReadOnly(error);
    }
    try {
        m_external = std::make_shared<ExternalStorage>(*m_db);
        m_texts = std::make_shared<StoredTexts>(*m_db);
        m_rows = std::make_unique<ClipRows>(*m_db, m_external, m_texts);
        m_stamps = std::make_unique<StampRows>(*m_db);
        m_deviceId = m_stamps->value(QStringLiteral("deviceId"));
        m_sequence = m_stamps->lastSequence();
        load();
        if (!m_readOnly) {
            StoreFile::enableDurableWrites(*m_db);
            startCheckpoints(*m_db);
        }
    } catch (const SqlError& error) {
        StoreFile::failOpening(m_folder, error);
    }
}

// Refuses like before when the file cannot even be read.
void ClipStore::openReadOnly(const StorageError& reason)
{
    try {
        m_db = StoreFile::openReadOnly(m_folder);
    } catch (const StorageError&) {
        throw reason;
    }
    m_readOnly = true;
    SystemLog::write(QStringLiteral("Paxlet: Datenbank nur lesbar geöffnet: ") + reason.description());
    m_saveProblem = StoreFile::failureReason(m_folder, reason) + QLatin1Char(' ')
                    + tr("Die Datenbank ist nur zum Lesen geöffnet; neue Einträge bleiben im Speicher.");
    m_saveRetry.start(failedSaveRetryMs);
}

// The records in memory stay as they are; only the connection changes, and
// only once everything on the new one is ready.
void ClipStore::reopenWritable()
{
    std::unique_ptr<SqlDatabase> db = StoreFile::open(m_folder);
    StoreFile::enableDurableWrites(*db);
    auto rows = std::make_unique<ClipRows>(*db, m_external, m_texts);
    auto stamps = std::make_unique<StampRows>(*db);
    m_external->attach(*db);
    m_texts->attach(*db);
    m_rows = std::move(rows);
    m_stamps = std::move(stamps);
    m_updateRecognition.reset();
    startCheckpoints(*db);
    m_db = std::move(db);
    m_readOnly = false;
}

// The log of the commits is copied into the file away from the main thread.
void ClipStore::startCheckpoints(SqlDatabase& db)
{
    const QString path = QDir(m_folder).filePath(QString::fromLatin1(StoreFile::fileName));
    m_checkpointer = std::make_unique<WalCheckpointer>(path);
    db.onCommit([checkpointer = m_checkpointer.get()](int walPages) { checkpointer->committed(walPages); });
}

ClipStore::~ClipStore() = default;

void ClipStore::load()
{
    m_boards = m_rows->loadBoards();
    m_items = m_rows->loadClips(m_boards);
    m_orderStamp = ClipItem::s_orderChanges;
}

QList<ClipRef> ClipStore::allItems()
{
    ensureOrdered();
    return m_items;
}

ClipStore::ReadBatch ClipStore::readBatch()
{
    return ReadBatch(*m_db);
}

ClipStore::ReadBatch::ReadBatch(SqlDatabase& db)
{
    if (db.inTransaction())
        return;
    try {
        db.exec("BEGIN");
        m_db = &db;
    } catch (const SqlError&) {
        // The texts are then read one transaction each.
    }
}

ClipStore::ReadBatch::~ReadBatch()
{
    if (!m_db)
        return;
    try {
        m_db->exec("COMMIT");
    } catch (const SqlError&) {
        // It only read: ending it either way loses nothing.
        try {
            m_db->exec("ROLLBACK");
        } catch (const SqlError&) {
        }
    }
}

QList<BoardRef> ClipStore::pinboards() const
{
    QList<BoardRef> boards = m_boards;
    std::stable_sort(boards.begin(), boards.end(),
                     [](const BoardRef& a, const BoardRef& b) { return a->createdAt() < b->createdAt(); });
    return boards;
}

// Clips are moved to the top by setting createdAt from anywhere; the list is
// put back in order only when some createdAt changed since the last look.
void ClipStore::ensureOrdered()
{
    if (m_orderStamp == ClipItem::s_orderChanges)
        return;
    m_orderStamp = ClipItem::s_orderChanges;
    const auto newerFirst = [](const ClipRef& a, const ClipRef& b) { return a->createdAtMs() > b->createdAtMs(); };
    if (!std::is_sorted(m_items.cbegin(), m_items.cend(), newerFirst))
        std::stable_sort(m_items.begin(), m_items.end(), newerFirst);
}

void ClipStore::add(const ClipRef& item)
{
    const ClipHash& hash = item->m_contentHash;
    const auto existing = hash.isEmpty() ? m_items.cend()
                                         : std::find_if(m_items.cbegin(), m_items.cend(), [&](const ClipRef& clip) {
                                               return clip->m_contentHash == hash;
                                           });
    if (existing != m_items.cend()) {
        const ClipRef& clip = *existing;
        clip->setCreatedAt(Clock::now());
        if (item->sourceBundleID())
            clip->setSourceBundleID(item->sourceBundleID());
        if (item->sourceAppName())
            clip->setSourceAppName(item->sourceAppName());
        // The same text copied again with its formatting pastes formatted.
        if (item->hasRtfData() || item->hasHtmlData()) {
            clip->setRtfData(item->rtfData());
            clip->setHtmlData(item->htmlData());
        }
    } else {
        insert(item);
    }
    save();
}

void ClipStore::insert(const ClipRef& item)
{
    if (item->m_inStore)
        return;
    item->m_inStore = true;
    item->m_deleted = false;
    item->m_dirty = true;
    m_items.prepend(item);
    ++ClipItem::s_orderChanges;
}

void ClipStore::save()
{
    m_saveRetry.stop();
    try {
        if (m_readOnly)
            reopenWritable();
        writePending();
        m_saveRetryMs = 0;
        setSaveProblem(QString());
    } catch (const StorageError& error) {
        failedSave(error);
    }
    emit clipStoreChanged();
}

void ClipStore::saveBeforeExit()
{
    const QDeadlineTimer bound(openBusyBoundMs);
    save();
    while (m_saveRetry.isActive() && !bound.hasExpired()) {
        QThread::msleep(50);
        save();
    }
    m_saveRetry.stop();
}

// The changes stay pending and go with the next save. When another program
// held the store locked, that save comes by itself, after a pause that grows
// with every attempt that meets the lock again; a streak is logged once.
void ClipStore::failedSave(const StorageError& error)
{
    const auto* sqlError = dynamic_cast<const SqlError*>(&error);
    if (sqlError && sqlError->fault() == SqlFault::busy) {
        if (m_saveRetryMs == 0)
            SystemLog::write(QStringLiteral("Paxlet: Speichern fehlgeschlagen: ") + error.description());
        m_saveRetryMs = std::clamp(m_saveRetryMs * 2, firstSaveRetryMs, lastSaveRetryMs);
        m_saveRetry.start(m_saveRetryMs);
        return;
    }
    // A full disk or a failing one: tried again at a calmer pace, logged and
    // announced once until a save goes through.
    m_saveRetryMs = 0;
    if (m_saveProblem.isEmpty())
        SystemLog::write(QStringLiteral("Paxlet: Speichern fehlgeschlagen: ") + error.description());
    if (!m_readOnly)
        setSaveProblem(StoreFile::failureReason(m_folder, error));
    m_saveRetry.start(failedSaveRetryMs);
}

void ClipStore::setSaveProblem(const QString& problem)
{
    if (problem == m_saveProblem)
        return;
    m_saveProblem = problem;
    emit saveProblemChanged();
}

void ClipStore::writePending(Durability durability)
{
    std::vector<std::function<void()>> afterCommit;
    const qint64 sequenceBefore = m_sequence;
    m_db->setCommitsWaitForDisk(durability == Durability::onDisk);
    m_db->exec("BEGIN IMMEDIATE");
    try {
        for (const BoardRef& board : std::as_const(m_deletedBoards)) {
            if (board->m_stored) {
                m_rows->remove(*board);
                stampLocal(RecordType::pinboard, board->id(), true);
            }
        }
        for (const ClipRef& item : std::as_const(m_deletedItems)) {
            if (item->m_stored) {
                m_rows->remove(*item);
                stampLocal(RecordType::clip, item->id(), true);
            }
        }
        for (const BoardRef& board : std::as_const(m_boards)) {
            if (board->m_dirty || !board->m_stored) {
                afterCommit.push_back(m_rows->write(*board));
                stampLocal(RecordType::pinboard, board->id(), false);
            }
        }
        for (const ClipRef& item : std::as_const(m_items)) {
            if (item->m_dirty || !item->m_stored) {
                afterCommit.push_back(m_rows->write(*item));
                stampLocal(RecordType::clip, item->id(), false);
            }
        }
        for (auto it = m_import.applied.cbegin(); it != m_import.applied.cend(); ++it)
            m_stamps->write({it.key(), it->type, it->stamp, it->deleted, 0});
        for (auto it = m_import.state.cbegin(); it != m_import.state.cend(); ++it)
            m_stamps->setValue(it.key(), it.value());
        m_db->exec("COMMIT");
    } catch (const StorageError&) {
        m_sequence = sequenceBefore;
        try {
            m_db->exec("ROLLBACK");
        } catch (const StorageError&) {
            // The transaction is gone already; the pending changes stay in memory.
        }
        throw;
    }
    for (const auto& complete : afterCommit)
        complete();
    for (const ClipRef& item : std::as_const(m_deletedItems))
        item->m_stored = false;
    for (const BoardRef& board : std::as_const(m_deletedBoards))
        board->m_stored = false;
    m_deletedItems.clear();
    m_deletedBoards.clear();
    m_import = {};
    if (m_sequence == sequenceBefore)
        return;
    // Local changes that waited for a save went with the import; the other
    // computers may read them only once they cannot be taken back.
    if (durability != Durability::onDisk)
        m_db->flushLog();
    emit localChangesCommitted();
}

// A record written by the pending import keeps the stamp the import gives it
// (or its old one); anything else was changed here.
void ClipStore::stampLocal(RecordType type, const QUuid& id, bool deleted)
{
    if (m_import.applied.contains(id) || m_import.untouched.contains(id))
        return;
    qint64 time = Clock::now().toMSecsSinceEpoch();
    if (const std::optional<StampRows::Row> previous = m_stamps->find(id))
        time = std::max(time, previous->stamp.modifiedAtMs + 1);
    m_stamps->write({id, type, {time, m_deviceId}, deleted, ++m_sequence});
}

void ClipStore::markDeleted(const ClipRef& item)
{
    if (!item->m_inStore)
        return;
    item->setPinboard(nullptr);
    item->m_deleted = true;
    item->m_inStore = false;
    m_items.removeOne(item);
    m_deletedItems.append(item);
}

void ClipStore::deleteItem(const ClipRef& item)
{
    markDeleted(item);
    save();
}

void ClipStore::updateText(const ClipRef& item, const QString& text)
{
    if (item->text() == text)
        return;
    item->setText(text);
    item->setRtfData(std::nullopt);
    item->setHtmlData(std::nullopt);
    item->setContentHash(ContentHash::compute(item->kindRaw(), text.toUtf8()));
    save();
    removeDuplicates();
}

BoardRef ClipStore::createPinboard(const QString& name, const std::optional<QString>& colorHex)
{
    const QString color = colorHex.value_or(Pinboard::palette[pinboards().size() % Pinboard::palette.size()]);
    auto board = std::make_shared<Pinboard>(name, color);
    m_boards.append(board);
    save();
    return board;
}

void ClipStore::deletePinboard(const BoardRef& board)
{
    const QList<ClipItem*> items = board->items();
    for (ClipItem* item : items)
        item->setPinboard(nullptr);
    if (m_boards.removeOne(board))
        m_deletedBoards.append(board);
    save();
}

void ClipStore::removeDuplicates()
{
    const QList<ClipRef> items = allItems();
    if (items.isEmpty())
        return;
    QHash<ClipHash, ClipItem*> survivors;
    survivors.reserve(items.size());
    bool deleted = false;
    for (const ClipRef& item : items) {
        if (item->m_contentHash.isEmpty())
            continue;
        ClipItem*& survivor = survivors[item->m_contentHash];
        if (!survivor) {
            survivor = item.get();
            continue;
        }
        if (!survivor->pinboard() && item->pinboard())
            survivor->setPinboard(item->pinboard());
        markDeleted(item);
        deleted = true;
    }
    if (deleted)
        save();
}

void ClipStore::applyRetention(Retention retention)
{
    const std::optional<qint64> maximumAge = Retentions::maximumAgeSeconds(retention);
    if (!maximumAge)
        return;
    const qint64 cutoff = Clock::now().toMSecsSinceEpoch() - *maximumAge * 1000;
    QList<ClipRef> expired;
    for (const ClipRef& item : std::as_const(m_items)) {
        if (item->createdAtMs() < cutoff && !isPinned(*item))
            expired.append(item);
    }
    for (const ClipRef& item : std::as_const(expired))
        markDeleted(item);
    if (!expired.isEmpty())
        save();
}

void ClipStore::clearHistory()
{
    const QList<ClipRef> items = allItems();
    for (const ClipRef& item : items) {
        if (!isPinned(*item))
            markDeleted(item);
    }
    save();
}

// A clip pinned on another computer to a board not known here yet counts as
// pinned: pruning it here would delete it everywhere.
bool ClipStore::isPinned(const ClipItem& item)
{
    return item.m_pinboard || !item.m_unresolvedBoard.isNull();
}

void ClipStore::recordRecognition(const ClipRef& item, const std::optional<QString>& text)
{
    using Recognition = ClipItem::Recognition;
    const bool found = text && !text->isEmpty();
    item->setRecognized(found ? Recognition::found : Recognition::nothingFound, found ? text : std::nullopt);
    if (item->m_stored && !item->m_dirty && !m_readOnly) {
        try {
            if (!m_updateRecognition) {
                m_updateRecognition = std::make_unique<SqlStatement>(
                    m_db->prepare("UPDATE ClipItem SET recognition = ?1, recognizedText = ?2 WHERE id = ?3"));
            }
            // One lost to a power cut is only looked for again: the commit
            // leaves the disk to the checkpoints.
            m_db->setCommitsWaitForDisk(false);
            m_updateRecognition->bind(1, qint64(item->recognition()));
            m_updateRecognition->bind(2, item->heldRecognizedText());
            m_updateRecognition->bind(3, item->id().toString(QUuid::WithoutBraces));
            m_updateRecognition->run();
            item->markRecognizedStored(m_texts);
        } catch (const StorageError&) {
            m_updateRecognition.reset();
        }
    }
    emit clipStoreChanged();
}

void ClipStore::postStoreChanged()
{
    emit clipStoreChanged();
}

namespace {

QHash<QUuid, ClipRef> byId(const QList<ClipRef>& clips)
{
    QHash<QUuid, ClipRef> result;
    result.reserve(clips.size());
    for (const ClipRef& clip : clips)
        result.insert(clip->id(), clip);
    return result;
}

QHash<QUuid, BoardRef> byId(const QList<BoardRef>& boards)
{
    QHash<QUuid, BoardRef> result;
    for (const BoardRef& board : boards)
        result.insert(board->id(), board);
    return result;
}

void copyStoredProperties(const ClipItem& source, ClipItem& target)
{
    target.setCreatedAt(source.createdAt());
    target.setKindRaw(source.kindRaw());
    target.setText(source.text());
    target.setRtfData(source.rtfData());
    target.setHtmlData(source.htmlData());
    target.setImageData(source.imageData());
    target.setImageWidth(source.imageWidth());
    target.setImageHeight(source.imageHeight());
    target.setFilePaths(source.filePaths());
    target.setSourceBundleID(source.sourceBundleID());
    target.setSourceAppName(source.sourceAppName());
    target.setContentHash(source.contentHash());
}

} // namespace

QList<LocalChange> ClipStore::localChangesSince(qint64 sequence)
{
    QList<StampRows::Row> rows;
    try {
        rows = m_stamps->stampedBy(m_deviceId, sequence);
    } catch (const StorageError& error) {
        SystemLog::write(QStringLiteral("Paxlet: Änderungen nicht lesbar: ") + error.description());
        return {};
    }
    if (rows.isEmpty())
        return {};
    const QHash<QUuid, ClipRef> clips = byId(m_items);
    const QHash<QUuid, BoardRef> boards = byId(m_boards);
    QList<LocalChange> changes;
    changes.reserve(rows.size());
    for (const StampRows::Row& row : std::as_const(rows)) {
        LocalChange change{row.type, row.id, row.stamp, row.sequence, nullptr, nullptr};
        if (!row.deleted) {
            if (row.type == RecordType::clip)
                change.clip = clips.value(row.id);
            else
                change.board = boards.value(row.id);
            if (change.isDeletion())
                continue; // deleted here, not committed yet
        }
        changes.append(change);
    }
    return changes;
}

std::optional<ClipStore::Applied> ClipStore::lastChange(const QUuid& id)
{
    if (const auto pending = m_import.applied.constFind(id); pending != m_import.applied.cend())
        return *pending;
    if (const std::optional<StampRows::Row> row = m_stamps->find(id))
        return Applied{row->type, row->stamp, row->deleted};
    return std::nullopt;
}

std::optional<RecordStamp> ClipStore::stamp(const QUuid& id)
{
    try {
        if (const std::optional<Applied> last = lastChange(id))
            return last->stamp;
    } catch (const StorageError&) {
    }
    return std::nullopt;
}

QHash<QUuid, RecordStamp> ClipStore::stamps()
{
    try {
        return m_stamps->all();
    } catch (const StorageError&) {
        return {};
    }
}

QString ClipStore::mirrorState(const QString& key)
{
    try {
        return m_stamps->value(key);
    } catch (const StorageError&) {
        return QString();
    }
}

void ClipStore::setMirrorState(const QString& key, const QString& value)
{
    m_stamps->setValue(key, value);
}

void ClipStore::renewDeviceId()
{
    const QString renewed = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_db->exec("BEGIN IMMEDIATE");
    try {
        m_stamps->moveStamps(m_deviceId, renewed);
        m_stamps->setValue(QStringLiteral("deviceId"), renewed);
        m_db->exec("COMMIT");
    } catch (const StorageError&) {
        m_db->exec("ROLLBACK");
        throw;
    }
    m_deviceId = renewed;
}

std::optional<int> ClipStore::applyRemote(const QList<RemoteChange>& changes, const QHash<QString, QString>& state)
{
    int changed = 0;
    try {
        QHash<QUuid, ClipRef> clips = byId(m_items);
        QHash<QUuid, BoardRef> boards = byId(m_boards);
        QHash<QUuid, QList<ClipRef>> unresolved;
        for (const ClipRef& clip : std::as_const(m_items)) {
            if (!clip->m_unresolvedBoard.isNull())
                unresolved[clip->m_unresolvedBoard].append(clip);
        }
        for (const RecordType pass : {RecordType::pinboard, RecordType::clip}) {
            for (const RemoteChange& change : changes) {
                if (change.type != pass)
                    continue;
                const std::optional<Applied> current = lastChange(change.id);
                if (current && !change.stamp.isNewerThan(current->stamp))
                    continue;
                m_import.applied.insert(change.id, {change.type, change.stamp, change.isDeletion()});
                if (pass == RecordType::pinboard)
                    applyBoard(change, boards, unresolved);
                else
                    applyClip(change, clips, boards, unresolved);
                ++changed;
            }
        }
        if (changed == 0 && state.isEmpty())
            return 0;
        m_import.state.insert(state);
        writePending(Durability::readAgainIfLost);
    } catch (const StorageError& error) {
        failedSave(error);
        emit clipStoreChanged();
        return std::nullopt;
    }
    if (changed > 0)
        emit clipStoreChanged();
    return changed;
}

void ClipStore::applyBoard(const RemoteChange& change, QHash<QUuid, BoardRef>& boards,
                           QHash<QUuid, QList<ClipRef>>& unresolved)
{
    BoardRef board = boards.value(change.id);
    if (change.isDeletion()) {
        if (board) {
            const QList<ClipItem*> items = board->items();
            for (ClipItem* item : items) {
                item->setPinboard(nullptr);
                m_import.untouched.insert(item->id());
            }
            m_boards.removeOne(board);
            m_deletedBoards.append(board);
            boards.remove(change.id);
        }
    } else if (board) {
        board->setName(change.board->name());
        board->setColorHex(change.board->colorHex());
        board->setCreatedAt(change.board->createdAt());
        return;
    } else {
        board = change.board;
        m_boards.append(board);
        boards.insert(change.id, board);
    }
    // Clips that waited for this board are pinned to it, or let go when it
    // was deleted.
    for (const ClipRef& clip : unresolved.take(change.id)) {
        if (clip->m_unresolvedBoard != change.id)
            continue;
        clip->setPinboard(change.isDeletion() ? nullptr : board);
        m_import.untouched.insert(clip->id());
    }
}

void ClipStore::applyClip(const RemoteChange& change, QHash<QUuid, ClipRef>& clips,
                          const QHash<QUuid, BoardRef>& boards, QHash<QUuid, QList<ClipRef>>& unresolved)
{
    ClipRef clip = clips.value(change.id);
    if (change.isDeletion()) {
        if (clip) {
            markDeleted(clip);
            clips.remove(change.id);
        }
        return;
    }
    if (clip) {
        copyStoredProperties(*change.clip, *clip);
    } else {
        clip = change.clip;
        insert(clip);
        clips.insert(change.id, clip);
    }
    const BoardRef board = change.pinboardId ? boards.value(*change.pinboardId) : nullptr;
    clip->setPinboard(board);
    if (board || !change.pinboardId)
        return;
    const std::optional<Applied> boardChange = lastChange(*change.pinboardId);
    if (boardChange && boardChange->deleted)
        return;
    clip->m_unresolvedBoard = *change.pinboardId;
    unresolved[*change.pinboardId].append(clip);
}
