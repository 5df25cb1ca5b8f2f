#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSize>

// PNG bytes of a picture of `size`: a diagonal gradient from orange to
// violet, so that thumbnails show which way up they are.
inline QByteArray samplePng(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0xFF, 0x9F, 0x0A));
    gradient.setColorAt(1, QColor(0x5E, 0x5C, 0xE6));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
