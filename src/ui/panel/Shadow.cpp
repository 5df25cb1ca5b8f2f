#include "Shadow.h"

#include <QList>
#include <QPainter>
#include <QPixmapCache>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

// Blurs an alpha mask with three box blurs in each direction, close to a
// Gaussian blur of the given radius.
void blur(QImage& mask, int radius)
{
    const int box = std::max(1, radius / 2);
    auto pass = [box](int lines, int length, auto at) {
        QList<int> values(length);
        for (int line = 0; line < lines; ++line) {
            for (int i = 0; i < length; ++i)
                values[i] = *at(line, i);
            int sum = 0;
            for (int i = -box; i <= box; ++i)
                sum += values[std::clamp(i, 0, length - 1)];
            for (int i = 0; i < length; ++i) {
                *at(line, i) = uchar(sum / (2 * box + 1));
                sum += values[std::min(i + box + 1, length - 1)] - values[std::max(i - box, 0)];
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(mask.height(), mask.width(), [&mask](int y, int x) { return mask.scanLine(y) + x; });
        pass(mask.width(), mask.height(), [&mask](int x, int y) { return mask.scanLine(y) + x; });
    }
}

// A black blurred rounded rectangle of `size`, with room for the blur on
// every side (twice the radius).
QPixmap blurredShape(const QSize& size, qreal cornerRadius, int radius)
{
    const QString key =
        QStringLiteral("paxlet-shadow-%1x%2-%3-%4").arg(size.width()).arg(size.height()).arg(cornerRadius).arg(radius);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImage mask(size + QSize(4 * radius, 4 * radius), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(QPointF(2 * radius, 2 * radius), size), cornerRadius, cornerRadius);
    }
    blur(mask, radius);
    // Converted once here rather than on every draw.
    pixmap = QPixmap::fromImage(mask.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

void Shadow::paint(QPainter& painter, const QRectF& shape, qreal cornerRadius, int blurRadius, qreal opacity,
                   qreal offsetY)
{
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    // Away from the corners the shadow is the same all along each side, so
    // a large shape gets the shadow of a small one, cut into nine pieces
    // whose sides and middle are stretched: blurring the whole shape would
    // take a noticeable moment at the first showing.
    const int reach = 2 * blurRadius;
    const int corner = int(std::ceil(cornerRadius)) + reach;
    const int small = 2 * corner + 1;
    if (shape.width() > 2 * small && shape.height() > 2 * small) {
        const QMargins pieces(corner + reach, corner + reach, corner + reach, corner + reach);
        const QRectF target = shape.adjusted(-reach, -reach, reach, reach).translated(0, offsetY);
        qDrawBorderPixmap(&painter, target.toRect(), pieces, blurredShape(QSize(small, small), cornerRadius, blurRadius));
    } else {
        painter.drawPixmap(shape.topLeft() + QPointF(-reach, -reach + offsetY),
                           blurredShape(shape.size().toSize(), cornerRadius, blurRadius));
    }
    painter.restore();
}
