#pragma once

#include <QAbstractItemDelegate>

class CardListModel;
class PanelModel;
class CardView;

// Paints each row of the card strip as a CardView in a cell that leaves
// 14 pixels between cards: 4 before the card (the strip's leading padding
// for the first one) and 10 after it. Keeps the
// state of the selection animation: the card losing the selection fades to
// its plain look while the new one grows into its selected look.
class CardDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    static constexpr int spacing = 14;
    static constexpr int leadingPadding = 4;
    static constexpr int verticalPadding = 6;

    CardDelegate(PanelModel& model, CardListModel& cards, QObject* parent = nullptr);

    // The size of every cell.
    static QSize cellSize();
    // Where the card sits in a cell, and how wide it is drawn: cells and
    // cards grow with the desktop's text (PanelStyle::textScale).
    static QPointF cardOrigin(const QRect& cell);
    static qreal cardWidth();

    // Starts showing a selection move from row `from` to row `to` at
    // progress 0; setProgress() advances it to 1.
    void beginSelectionMove(int from, int to);
    void setProgress(qreal progress) { m_progress = progress; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // How selected row `row` looks right now, from 0 to 1.
    qreal selection(int row) const;

    PanelModel& m_model;
    CardListModel& m_cards;
    int m_from = -1;
    int m_to = -1;
    qreal m_progress = 1;
};
