#include "StoredTexts.h"

#include "SqlDatabase.h"
#include "StorageError.h"

namespace {

std::unique_ptr<SqlStatement> selectText(SqlDatabase& db)
{
    return std::make_unique<SqlStatement>(db.prepare("SELECT text FROM ClipItem WHERE id = ?"));
}

std::unique_ptr<SqlStatement> selectRecognized(SqlDatabase& db)
{
    return std::make_unique<SqlStatement>(db.prepare("SELECT recognizedText FROM ClipItem WHERE id = ?"));
}

} // namespace

StoredTexts::StoredTexts(SqlDatabase& db)
    : m_select(selectText(db))
    , m_selectRecognized(selectRecognized(db))
{
}

StoredTexts::~StoredTexts() = default;

void StoredTexts::attach(SqlDatabase& db)
{
    m_select = selectText(db);
    m_selectRecognized = selectRecognized(db);
}

std::optional<QString> StoredTexts::read(const QUuid& id)
{
    return read(*m_select, id);
}

std::optional<QString> StoredTexts::readRecognized(const QUuid& id)
{
    return read(*m_selectRecognized, id);
}

std::optional<QString> StoredTexts::read(SqlStatement& select, const QUuid& id)
{
    std::optional<QString> result;
    try {
        select.bind(1, id.toString(QUuid::WithoutBraces));
        if (select.next())
            result = select.optionalText(0);
    } catch (const StorageError&) {
        result.reset();
    }
    select.reset();
    return result;
}
