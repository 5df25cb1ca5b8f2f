#include "SqlStatement.h"

#include "StorageError.h"

#include <sqlite3.h>

SqlStatement::SqlStatement(sqlite3* db, sqlite3_stmt* stmt)
    : m_db(db)
    , m_stmt(stmt)
{
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(m_stmt);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : m_db(other.m_db)
    , m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

void SqlStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

// Well-formed text is stored as UTF-8 TEXT. A string with unpaired surrogates
// has no UTF-8 form, so its UTF-16 code units are stored as a BLOB instead and
// come back unchanged.
void SqlStatement::bind(int index, const QString& text)
{
    if (QStringView(text).isValidUtf16()) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text64(m_stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        sqlite3_bind_blob64(m_stmt, index, text.utf16(),
                            static_cast<sqlite3_uint64>(text.size()) * sizeof(char16_t), SQLITE_TRANSIENT);
    }
}

void SqlStatement::bind(int index, const std::optional<QString>& text)
{
    if (text)
        bind(index, *text);
    else
        bindNull(index);
}

void SqlStatement::bindBlob(int index, const QByteArray& bytes)
{
    // An empty QByteArray may have a null data pointer, which SQLite would
    // store as NULL; a zero-length blob keeps "present but empty".
    sqlite3_bind_blob64(m_stmt, index, bytes.isEmpty() ? "" : bytes.constData(),
                        static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
}

void SqlStatement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
}

bool SqlStatement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_reset(m_stmt);
    throw SqlError(message, rc);
}

void SqlStatement::run()
{
    while (next()) {
    }
    reset();
}

void SqlStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool SqlStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqlStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString SqlStatement::text(int column) const
{
    if (sqlite3_column_type(m_stmt, column) == SQLITE_BLOB) {
        const void* data = sqlite3_column_blob(m_stmt, column);
        const int bytes = sqlite3_column_bytes(m_stmt, column);
        return QString(reinterpret_cast<const QChar*>(data), bytes / int(sizeof(char16_t)));
    }
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

QByteArrayView SqlStatement::utf8(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_TEXT:
        return {reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)), sqlite3_column_bytes(m_stmt, column)};
    case SQLITE_NULL:
        return QByteArrayView("");
    default:
        return {};
    }
}

std::optional<QString> SqlStatement::optionalText(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

QByteArray SqlStatement::blob(int column) const
{
    const void* data = sqlite3_column_blob(m_stmt, column);
    return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(m_stmt, column));
}
