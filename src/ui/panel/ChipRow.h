#pragma once

#include <QScrollArea>
#include <QStringList>

class BoardChip;
class PanelModel;
class QHBoxLayout;
class QLineEdit;
class QToolButton;

// The toolbar's row of list chips, scrolling sideways when it does not fit:
// the history chip, one chip per pinboard (with the board menu on a
// secondary click), and the button that starts a new pinboard. While a board
// is named, the name field takes the place of its chip or of the button.
//
// The row is rebuilt only when what it shows changes, and the name field is
// one widget kept for the whole run, so a reload while naming neither resets
// the field nor takes its focus.
class ChipRow : public QScrollArea {
    Q_OBJECT

public:
    explicit ChipRow(PanelModel& model, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_nameField; }
    QToolButton* newBoardButton() const { return m_newBoard; }
    // The chips in row order, the history chip first.
    QList<BoardChip*> chips() const;

private:
    // What the row shows, to tell whether a rebuild is due.
    QStringList shownState() const;
    void rebuild();
    void addBoardChip(int boardPosition);

    PanelModel& m_model;
    QWidget* m_row;
    QHBoxLayout* m_layout;
    QLineEdit* m_nameField;
    QToolButton* m_newBoard;
    QStringList m_shown;
};
