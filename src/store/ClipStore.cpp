#include "store/ClipStore.h"

#include "platform/DataPaths.h"
#include "platform/SystemLog.h"
#include "store/ClipRows.h"
#include "store/Clock.h"
#include "store/ContentHash.h"
#include "store/ExternalStorage.h"
#include "store/SqlDatabase.h"
#include "store/StoreError.h"
#include "store/StoreFile.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <vector>

ClipStore::ClipStore(const std::optional<QString>& cloudContainer, const QString& folder)
    : m_cloudContainer(cloudContainer)
    , m_folder(folder.isEmpty() ? DataPaths::storeFolder() : folder)
{
    m_db = StoreFile::open(m_folder);
    try {
        m_external = std::make_shared<ExternalStorage>(*m_db);
        m_rows = std::make_unique<ClipRows>(*m_db, m_external);
        load();
        StoreFile::enableDurableWrites(*m_db);
    } catch (const SqlError& error) {
        throw StoreError(QStringLiteral("Die Datenbank in „%1“ ist beschädigt (%2).")
                             .arg(m_folder, error.description()));
    }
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
    const QString& hash = item->contentHash();
    const auto existing = hash.isEmpty() ? m_items.cend()
                                         : std::find_if(m_items.cbegin(), m_items.cend(), [&](const ClipRef& clip) {
                                               return clip->contentHash() == hash;
                                           });
    if (existing != m_items.cend()) {
        const ClipRef& clip = *existing;
        clip->setCreatedAt(Clock::now());
        if (item->sourceBundleID())
            clip->setSourceBundleID(item->sourceBundleID());
        if (item->sourceAppName())
            clip->setSourceAppName(item->sourceAppName());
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
    try {
        writePending();
    } catch (const StoreError& error) {
        SystemLog::write(QStringLiteral("Paxlet: Speichern fehlgeschlagen: ") + error.description());
    }
    emit clipStoreChanged();
}

void ClipStore::writePending()
{
    std::vector<std::function<void()>> afterCommit;
    m_db->exec("BEGIN IMMEDIATE");
    try {
        for (const BoardRef& board : std::as_const(m_deletedBoards)) {
            if (board->m_stored)
                m_rows->remove(*board);
        }
        for (const ClipRef& item : std::as_const(m_deletedItems)) {
            if (item->m_stored)
                m_rows->remove(*item);
        }
        for (const BoardRef& board : std::as_const(m_boards)) {
            if (board->m_dirty || !board->m_stored)
                afterCommit.push_back(m_rows->write(*board));
        }
        for (const ClipRef& item : std::as_const(m_items)) {
            if (item->m_dirty || !item->m_stored)
                afterCommit.push_back(m_rows->write(*item));
        }
        m_db->exec("COMMIT");
    } catch (const StoreError&) {
        try {
            m_db->exec("ROLLBACK");
        } catch (const StoreError&) {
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
    if (item->text() && *item->text() == text)
        return;
    item->setText(text);
    item->setRtfData(std::nullopt);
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
    QHash<QString, ClipItem*> survivors;
    survivors.reserve(items.size());
    bool deleted = false;
    for (const ClipRef& item : items) {
        if (item->contentHash().isEmpty())
            continue;
        ClipItem*& survivor = survivors[item->contentHash()];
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
        if (item->createdAtMs() < cutoff && !item->pinboard())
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
        if (!item->pinboard())
            markDeleted(item);
    }
    save();
}

void ClipStore::postStoreChanged()
{
    emit clipStoreChanged();
}
