#include "CardDelegate.h"

#include "CardListModel.h"
#include "CardView.h"
#include "PanelModel.h"
#include "Clock.h"
#include "PanelStyle.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

CardDelegate::CardDelegate(PanelModel& model, CardListModel& cards, QObject* parent)
    : QAbstractItemDelegate(parent)
    , m_model(model)
    , m_cards(cards)
{
}

QSize CardDelegate::cellSize()
{
    return QSize(PanelStyle::scaled(int(CardView::width) + spacing),
                 PanelStyle::scaled(int(CardView::height) + 2 * verticalPadding));
}

QPointF CardDelegate::cardOrigin(const QRect& cell)
{
    const qreal scale = PanelStyle::textScale();
    return QPointF(cell.left() + leadingPadding * scale, cell.top() + verticalPadding * scale);
}

qreal CardDelegate::cardWidth()
{
    return CardView::width * PanelStyle::textScale();
}

void CardDelegate::beginSelectionMove(int from, int to)
{
    m_from = from;
    m_to = to;
    m_progress = 0;
}

qreal CardDelegate::selection(int row) const
{
    if (m_progress < 1 && row == m_to)
        return m_progress;
    if (m_progress < 1 && row == m_from)
        return 1 - m_progress;
    return row == m_model.selectedIndex() ? 1.0 : 0.0;
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ClipRef item = m_cards.clip(index);
    if (!item)
        return;
    CardView card(*item, index.row(), index.row() == m_model.selectedIndex());
    card.setSelection(selection(index.row()));
    // Drawn at its design size, grown as a whole with the desktop's text.
    const qreal scale = PanelStyle::textScale();
    painter->save();
    painter->translate(cardOrigin(option.rect));
    painter->scale(scale, scale);
    card.paint(*painter, QPointF(0, 0), Clock::now());
    painter->restore();
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return cellSize();
}

bool CardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    const ClipRef item = m_cards.clip(index);
    if (!item || event->type() != QEvent::ToolTip)
        return QAbstractItemDelegate::helpEvent(event, view, option, index);
    const CardView card(*item, index.row(), false);
    const QPointF onCard = (event->pos() - cardOrigin(option.rect)) / PanelStyle::textScale();
    const QString tip = card.appIconRect(QPointF(0, 0)).contains(onCard)
                            ? item->sourceAppName().value_or(QString())
                            : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view);
    return true;
}
