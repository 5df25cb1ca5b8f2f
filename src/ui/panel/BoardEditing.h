#pragma once

#include <QUuid>

// Which pinboard name the panel's name field is editing: the name of a new
// board, or a new name for an existing board. Compared by value.
class BoardEditing {
public:
    enum class Mode { rename, newBoard };

    // The name field replaces that board's chip; committing renames it.
    static BoardEditing rename(const QUuid& boardID) { return BoardEditing(Mode::rename, boardID); }
    // The name field replaces the button that starts a new board; committing
    // creates a board.
    static BoardEditing newBoard() { return BoardEditing(Mode::newBoard, QUuid()); }

    Mode mode() const { return m_mode; }
    // The board being renamed; null for a new board.
    const QUuid& boardID() const { return m_boardID; }

    bool operator==(const BoardEditing&) const = default;

private:
    BoardEditing(Mode mode, const QUuid& boardID)
        : m_mode(mode)
        , m_boardID(boardID)
    {
    }

    Mode m_mode;
    QUuid m_boardID;
};
