#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QSize>
#include <QString>

// Pictures for text recognition, as PNG bytes.
namespace RenderedText {

inline QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// `lines` in dark grey on a light background, like a screenshot of a
// dialog: a common sans-serif font, `pixelSize` pixels high, from the top
// left corner with a margin of one line.
inline QByteArray screenshot(const QStringList& lines, const QSize& size, int pixelSize = 15)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xF6, 0xF5, 0xF4));
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(QColor(0x24, 0x1F, 0x31));
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(pixelSize * 2, pixelSize * 2 * (i + 1), lines[i]);
    painter.end();
    return pngOf(image);
}

// A photo-like picture without any writing: soft colour gradients under
// fine noise, the same for the same seed.
inline QByteArray photo(const QSize& size, quint32 seed = 4711)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x7D, 0xB7, 0xE8));
    sky.setColorAt(0.6, QColor(0xE8, 0xD9, 0xB5));
    sky.setColorAt(1, QColor(0x4E, 0x6B, 0x2F));
    painter.fillRect(image.rect(), sky);
    painter.end();
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(21)) - 10;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                           qBound(0, qBlue(p) + noise, 255));
        }
    }
    return pngOf(image);
}

} // namespace RenderedText
