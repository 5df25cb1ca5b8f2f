#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>

class ClipItem;

// A named, coloured collection of pinned clips. Like clips, boards live in
// the store's identity map and are written by the next ClipStore::save().
class Pinboard {
public:
    // The colours new boards cycle through, in order.
    static const QStringList palette;
    static inline const QString defaultColorHex = QStringLiteral("#8E8E93");

    // A new board: a fresh id, created now, no clips.
    Pinboard(const QString& name, const QString& colorHex);
    Pinboard(const QUuid& id, const QDateTime& createdAt);
    Pinboard(const Pinboard&) = delete;
    Pinboard& operator=(const Pinboard&) = delete;

    const QUuid& id() const { return m_id; }
    const QString& name() const { return m_name; }
    void setName(const QString& name);
    const QString& colorHex() const { return m_colorHex; }
    void setColorHex(const QString& colorHex);
    const QDateTime& createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime& createdAt);

    // The clips pinned to this board. Maintained by ClipItem::setPinboard.
    const QList<ClipItem*>& items() const { return m_items; }

private:
    friend class ClipItem;
    friend class ClipStore;
    friend class ClipRows;

    QUuid m_id;
    QString m_name;
    QString m_colorHex = defaultColorHex;
    QDateTime m_createdAt;
    QList<ClipItem*> m_items;

    bool m_dirty = false;  // changed since the last save
    bool m_stored = false; // has a row in the store file
};

using BoardRef = std::shared_ptr<Pinboard>;
