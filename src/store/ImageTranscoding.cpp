#include "ImageTranscoding.h"

#include <QBuffer>
#include <QImage>

namespace ImageTranscoding {

std::optional<QByteArray> transcode(const QByteArray& imageData, const char* format)
{
    const QImage image = QImage::fromData(imageData);
    if (image.isNull())
        return std::nullopt;
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
        return std::nullopt;
    return encoded;
}

} // namespace ImageTranscoding
