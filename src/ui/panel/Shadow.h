#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

// Soft shadows under rounded rectangles, drawn from blurred masks that are
// made once per size and kept in the pixmap cache.
namespace Shadow {

// Paints the shadow of the rounded rectangle `shape` in black at `opacity`,
// blurred by `blurRadius` and moved down by `offsetY`.
void paint(QPainter& painter, const QRectF& shape, qreal cornerRadius, int blurRadius, qreal opacity,
           qreal offsetY);

} // namespace Shadow
