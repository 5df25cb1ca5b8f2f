#pragma once

#include "store/ClipItem.h"
#include "store/Pinboard.h"
#include "store/Retention.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class ExternalStorage;
class SqlDatabase;
class ClipRows;

// The single facade over the stored clips and pinboards. Every record is read
// once when the store opens and kept in an identity map for the whole run;
// edits stay pending until save(), which writes them in one durable
// transaction and then always announces clipStoreChanged.
class ClipStore : public QObject {
    Q_OBJECT

public:
    // Opens (or creates) "Paxlet.store" in `folder`, by default the user's
    // data folder. Throws StoreError when the folder cannot be created or the
    // file is not a usable store.
    explicit ClipStore(const std::optional<QString>& cloudContainer = std::nullopt,
                       const QString& folder = QString());
    ~ClipStore() override;

    const std::optional<QString>& cloudContainer() const { return m_cloudContainer; }
    const QString& folder() const { return m_folder; }

    // Every clip, newest first.
    QList<ClipRef> allItems();
    // Every pinboard, oldest first.
    QList<BoardRef> pinboards() const;

    // Stores a new clip, or folds it into the clip with the same content hash,
    // which moves to the top of the history.
    void add(const ClipRef& item);
    void save();
    void deleteItem(const ClipRef& item);
    void updateText(const ClipRef& item, const QString& text);
    BoardRef createPinboard(const QString& name, const std::optional<QString>& colorHex = std::nullopt);
    void deletePinboard(const BoardRef& board);
    void removeDuplicates();
    // Deletes unpinned clips created strictly before now minus the period.
    void applyRetention(Retention retention);
    // Deletes every unpinned clip.
    void clearHistory();

    // Announces a change without saving (used after a duplicate sweep that
    // follows changes from another computer).
    void postStoreChanged();

signals:
    void clipStoreChanged();

private:
    void load();
    void ensureOrdered();
    void insert(const ClipRef& item);
    void markDeleted(const ClipRef& item);
    void writePending();

    std::optional<QString> m_cloudContainer;
    QString m_folder;
    std::unique_ptr<SqlDatabase> m_db;
    std::shared_ptr<ExternalStorage> m_external;
    std::unique_ptr<ClipRows> m_rows;

    QList<ClipRef> m_items; // newest first once ensureOrdered() ran
    quint64 m_orderStamp = 0;
    QList<BoardRef> m_boards;
    QList<ClipRef> m_deletedItems;
    QList<BoardRef> m_deletedBoards;
};
