#pragma once

#include <QScrollArea>
#include <QStringList>

class BoardChip;
class PanelModel;
class QGraphicsOpacityEffect;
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
//
// The mouse wheel scrolls the row, either way it turns; the chip of the
// shown list (or the name field while naming) is kept in view, and an edge
// behind which chips are hidden fades out.
class ChipRow : public QScrollArea {
    Q_OBJECT

public:
    explicit ChipRow(PanelModel& model, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_nameField; }
    QToolButton* newBoardButton() const { return m_newBoard; }
    // The chips in row order, the history chip first.
    QList<BoardChip*> chips() const;
    // Opens the menu of the shown pinboard at its chip; the history has none.
    void openSelectedMenu();
    // The edges (left, right) behind which chips are hidden, which fade out.
    Qt::Edges clippedEdges() const;

    // How far one step of the wheel (120 eighths of a degree) scrolls.
    static constexpr int wheelStep = 48;
    // The width of the fade at a clipped edge.
    static constexpr int fadeWidth = 24;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the row shows, to tell whether a rebuild is due.
    QStringList shownState() const;
    void rebuild();
    void addBoardChip(int boardPosition);
    // Scrolls the current chip, or the name field while it is shown, into
    // view, and keeps it there as the row changes until the wheel turns.
    void scrollToCurrent();
    void keepCurrentInView();
    void updateFade();

    PanelModel& m_model;
    QWidget* m_row;
    QHBoxLayout* m_layout;
    QLineEdit* m_nameField;
    QToolButton* m_newBoard;
    QStringList m_shown;
    QGraphicsOpacityEffect* m_fade;
    bool m_followCurrent = false;
};
