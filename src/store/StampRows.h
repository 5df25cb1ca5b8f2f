#pragma once

#include "RecordStamp.h"
#include "SqlStatement.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class SqlDatabase;

// The RecordStamp table: one row per record id ever written, deleted ones
// included, with the stamp of its last change and, for changes made on this
// computer, the local sequence number of the commit that made it. Also the
// MirrorState table of named values (this computer's device id, how far
// other computers' changes were read).
class StampRows {
public:
    struct Row {
        QUuid id;
        RecordType type = RecordType::clip;
        RecordStamp stamp;
        bool deleted = false;
        qint64 sequence = 0;
    };

    explicit StampRows(SqlDatabase& db);

    std::optional<Row> find(const QUuid& id);
    void write(const Row& row);
    // Rows stamped by `device` with a sequence greater than `sequence`.
    QList<Row> stampedBy(const QString& device, qint64 sequence);
    qint64 lastSequence();
    // The stamp of every record.
    QHash<QUuid, RecordStamp> all();

    QString value(const QString& key);
    void setValue(const QString& key, const QString& value);
    // Gives every stamp of device `from` to device `to`, keeping times and
    // sequence numbers.
    void moveStamps(const QString& from, const QString& to);

private:
    SqlDatabase& m_db;
    SqlStatement m_find;
    SqlStatement m_write;
    SqlStatement m_stampedBy;
    SqlStatement m_value;
    SqlStatement m_setValue;
};
