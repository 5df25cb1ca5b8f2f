#pragma once

#include "SqlStatement.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

class SqlDatabase;

// Reads clip texts, and texts recognised in images, from their rows on
// request. Texts are not held in memory
// once they are stored: a long history would otherwise be held twice, in
// the file and in the running program.
class StoredTexts {
public:
    explicit StoredTexts(SqlDatabase& db);
    ~StoredTexts();

    // Goes on through another connection to the same file.
    void attach(SqlDatabase& db);

    // The text of the clip with `id`; none when the clip has no text, its
    // row is gone or cannot be read.
    std::optional<QString> read(const QUuid& id);
    // The text recognised in the image of the clip with `id`; none as above.
    std::optional<QString> readRecognized(const QUuid& id);

private:
    static std::optional<QString> read(SqlStatement& select, const QUuid& id);

    std::unique_ptr<SqlStatement> m_select;
    std::unique_ptr<SqlStatement> m_selectRecognized;
};
