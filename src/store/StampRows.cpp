#include "StampRows.h"

#include "SqlDatabase.h"

namespace {

QString entityName(RecordType type)
{
    return type == RecordType::clip ? QStringLiteral("ClipItem") : QStringLiteral("Pinboard");
}

StampRows::Row rowFrom(const SqlStatement& query)
{
    StampRows::Row row;
    row.id = QUuid(query.text(0));
    row.type = query.text(1) == QLatin1String("Pinboard") ? RecordType::pinboard : RecordType::clip;
    row.stamp = {query.integer(2), query.text(3)};
    row.deleted = query.integer(4) != 0;
    row.sequence = query.integer(5);
    return row;
}

} // namespace

StampRows::StampRows(SqlDatabase& db)
    : m_db(db)
    , m_find(db.prepare("SELECT id, entity, modifiedAt, device, deleted, sequence FROM RecordStamp WHERE id = ?"))
    , m_write(db.prepare("INSERT INTO RecordStamp (id, entity, modifiedAt, device, deleted, sequence) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (id) DO UPDATE SET entity = ?2, "
                         "modifiedAt = ?3, device = ?4, deleted = ?5, sequence = ?6"))
    , m_stampedBy(db.prepare("SELECT id, entity, modifiedAt, device, deleted, sequence FROM RecordStamp "
                             "WHERE device = ?1 AND sequence > ?2 ORDER BY sequence"))
    , m_value(db.prepare("SELECT value FROM MirrorState WHERE key = ?"))
    , m_setValue(db.prepare("INSERT INTO MirrorState (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = ?2"))
{
}

std::optional<StampRows::Row> StampRows::find(const QUuid& id)
{
    std::optional<Row> row;
    m_find.bind(1, id.toString(QUuid::WithoutBraces));
    if (m_find.next())
        row = rowFrom(m_find);
    m_find.reset();
    return row;
}

void StampRows::write(const Row& row)
{
    m_write.bind(1, row.id.toString(QUuid::WithoutBraces));
    m_write.bind(2, entityName(row.type));
    m_write.bind(3, row.stamp.modifiedAtMs);
    m_write.bind(4, row.stamp.device);
    m_write.bind(5, qint64(row.deleted ? 1 : 0));
    m_write.bind(6, row.sequence);
    m_write.run();
}

QList<StampRows::Row> StampRows::stampedBy(const QString& device, qint64 sequence)
{
    QList<Row> rows;
    m_stampedBy.bind(1, device);
    m_stampedBy.bind(2, sequence);
    while (m_stampedBy.next())
        rows.append(rowFrom(m_stampedBy));
    m_stampedBy.reset();
    return rows;
}

qint64 StampRows::lastSequence()
{
    SqlStatement query = m_db.prepare("SELECT COALESCE(MAX(sequence), 0) FROM RecordStamp");
    return query.next() ? query.integer(0) : 0;
}

QString StampRows::value(const QString& key)
{
    QString result;
    m_value.bind(1, key);
    if (m_value.next())
        result = m_value.text(0);
    m_value.reset();
    return result;
}

void StampRows::setValue(const QString& key, const QString& value)
{
    m_setValue.bind(1, key);
    m_setValue.bind(2, value);
    m_setValue.run();
}

void StampRows::moveStamps(const QString& from, const QString& to)
{
    SqlStatement query = m_db.prepare("UPDATE RecordStamp SET device = ?2 WHERE device = ?1");
    query.bind(1, from);
    query.bind(2, to);
    query.run();
}

QHash<QUuid, RecordStamp> StampRows::all()
{
    QHash<QUuid, RecordStamp> stamps;
    SqlStatement query = m_db.prepare("SELECT id, modifiedAt, device FROM RecordStamp");
    while (query.next())
        stamps.insert(QUuid(query.text(0)), {query.integer(1), query.text(2)});
    return stamps;
}
