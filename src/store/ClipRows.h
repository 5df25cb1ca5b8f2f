#pragma once

#include "ClipItem.h"
#include "Pinboard.h"
#include "SqlStatement.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>

class ExternalStorage;
class SqlDatabase;
class StoredTexts;

// Reads and writes the rows of the ClipItem and Pinboard tables.
class ClipRows {
public:
    ClipRows(SqlDatabase& db, std::shared_ptr<ExternalStorage> external, std::shared_ptr<StoredTexts> texts);

    // Oldest first.
    QList<BoardRef> loadBoards();
    // Newest first; a clip whose board is not stored is unpinned and keeps
    // the board's id as an unresolved reference. Texts stay in the file
    // (StoredTexts): only an index that leaves them out is read.
    QList<ClipRef> loadClips(const QList<BoardRef>& boards);

    // Write one record inside the open transaction. The returned action
    // brings the record's in-memory state in line once the transaction has
    // committed; it must not run when the transaction fails.
    std::function<void()> write(ClipItem& item);
    std::function<void()> write(Pinboard& board);
    void remove(const ClipItem& item);
    void remove(const Pinboard& board);

private:
    SqlDatabase& m_db;
    std::shared_ptr<ExternalStorage> m_external;
    std::shared_ptr<StoredTexts> m_texts;
    SqlStatement m_insertClip;
    SqlStatement m_updateClip;
    SqlStatement m_deleteClip;
    SqlStatement m_insertBoard;
    SqlStatement m_updateBoard;
    SqlStatement m_deleteBoard;
};
