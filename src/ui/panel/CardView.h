#pragma once

#include "TextLines.h"

#include <QDateTime>
#include <QRectF>
#include <QSizeF>

class ClipItem;
class QPainter;

// Draws one clip as a card of the panel's strip: a header in the kind's
// colour with its symbol, title, age, pin mark and source application icon;
// a body previewing the content by kind; a footer with a size or type
// summary and the Strg+1 … Strg+9 hint of the first nine cards.
//
// A painter rather than a widget: the strip creates one for each card it
// paints, so only visible cards cost anything, however long the history.
class CardView {
public:
    static constexpr qreal width = 230;
    static constexpr qreal height = 262;

    CardView(const ClipItem& item, int index, bool isSelected);

    // How far the card shows its selected look, from 0 (unselected) to 1
    // (selected); follows isSelected unless an animation sets it.
    void setSelection(qreal amount) { m_selection = amount; }

    // Paints the card with its top-left corner at `origin`; its age is told
    // relative to `now`. The shadow reaches a few pixels beyond the card.
    void paint(QPainter& painter, const QPointF& origin, const QDateTime& now) const;

    // Where the source application's icon sits on a card at `origin`; empty
    // when the card shows none.
    QRectF appIconRect(const QPointF& origin) const;

    // The lines the body of a text card shows.
    TextLines textBodyLines() const;

private:
    static QRectF textBodyRect(const QRectF& body);
    qreal headerHeight() const;
    qreal footerHeight() const;
    void paintShadow(QPainter& painter, const QRectF& card) const;
    void paintHeader(QPainter& painter, const QRectF& header, const QDateTime& now) const;
    void paintBody(QPainter& painter, const QRectF& body) const;
    void paintTextBody(QPainter& painter, const QRectF& body) const;
    void paintLinkBody(QPainter& painter, const QRectF& body) const;
    void paintImageBody(QPainter& painter, const QRectF& body) const;
    void paintFileBody(QPainter& painter, const QRectF& body) const;
    void paintColorBody(QPainter& painter, const QRectF& body) const;
    void paintFooter(QPainter& painter, const QRectF& footer) const;
    void paintBorder(QPainter& painter, const QRectF& card) const;

    const ClipItem& m_item;
    int m_index;
    qreal m_selection;
};
