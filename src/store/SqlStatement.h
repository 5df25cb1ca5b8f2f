#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement. Binding indexes and column indexes start at 1 and 0
// respectively, as in SQLite.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, sqlite3_stmt* stmt);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&&) = delete;
    SqlStatement(const SqlStatement&) = delete;

    void bind(int index, qint64 value);
    void bind(int index, const QString& text);
    void bind(int index, const std::optional<QString>& text);
    void bindBlob(int index, const QByteArray& bytes);
    void bindNull(int index);

    // Steps once; true while a row is available. Throws on errors.
    bool next();
    // Steps to completion and resets, ready for the next bindings.
    void run();
    void reset();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    // A text column's UTF-8 bytes, valid until the next step; empty for a
    // NULL and null for a value not stored as text.
    QByteArrayView utf8(int column) const;
    std::optional<QString> optionalText(int column) const;
    QByteArray blob(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
};
