#include "StoredTexts.h"

#include "SqlDatabase.h"
#include "StorageError.h"

namespace {

std::unique_ptr<SqlStatement> selectText(SqlDatabase& db)
{
    return std::make_unique<SqlStatement>(db.prepare("SELECT text FROM ClipItem WHERE id = ?"));
}

} // namespace

StoredTexts::StoredTexts(SqlDatabase& db)
    : m_select(selectText(db))
{
}

StoredTexts::~StoredTexts() = default;

void StoredTexts::attach(SqlDatabase& db)
{
    m_select = selectText(db);
}

std::optional<QString> StoredTexts::read(const QUuid& id)
{
    std::optional<QString> result;
    try {
        m_select->bind(1, id.toString(QUuid::WithoutBraces));
        if (m_select->next())
            result = m_select->optionalText(0);
    } catch (const StorageError&) {
        result.reset();
    }
    m_select->reset();
    return result;
}
