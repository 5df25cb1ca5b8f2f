#include "GrayImage.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct PngReading {
    png_image image{};

    explicit PngReading(const QByteArray& png)
    {
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, png.constData(), std::size_t(png.size())))
            image.width = image.height = 0;
    }
    ~PngReading() { png_image_free(&image); }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;

    bool isValid() const { return image.width > 0 && image.height > 0; }
};

} // namespace

GrayImage::GrayImage(int width, int height, QByteArray pixels)
    : m_width(width)
    , m_height(height)
    , m_pixels(std::move(pixels))
{
}

std::optional<GrayImage> GrayImage::fromPng(const QByteArray& png, qint64 maxPixels)
{
    PngReading reading(png);
    if (!reading.isValid())
        return std::nullopt;
    const qint64 pixels = qint64(reading.image.width) * reading.image.height;
    if (pixels > maxDecodedPixels || reading.image.width > 0x7fffffff || reading.image.height > 0x7fffffff)
        return std::nullopt;
    reading.image.format = PNG_FORMAT_GRAY;
    QByteArray decoded(qsizetype(pixels), Qt::Uninitialized);
    const png_color white{255, 255, 255};
    if (!png_image_finish_read(&reading.image, &white, decoded.data(), 0, nullptr))
        return std::nullopt;
    const GrayImage full(int(reading.image.width), int(reading.image.height), std::move(decoded));
    const int factor = pixels <= maxPixels ? 1 : int(std::ceil(std::sqrt(double(pixels) / double(maxPixels))));
    return factor == 1 ? full : full.shrunk(factor);
}

// Each pixel of the result is the mean of a `factor` × `factor` block; the
// blocks at the right and bottom edges may be smaller.
GrayImage GrayImage::shrunk(int factor) const
{
    const int width = (m_width + factor - 1) / factor;
    const int height = (m_height + factor - 1) / factor;
    QByteArray result(qsizetype(width) * height, Qt::Uninitialized);
    std::unique_ptr<quint32[]> sums(new quint32[std::size_t(width)]);
    const auto* in = reinterpret_cast<const uchar*>(m_pixels.constData());
    auto* out = reinterpret_cast<uchar*>(result.data());
    for (int y = 0; y < height; ++y) {
        std::fill_n(sums.get(), width, 0u);
        const int rows = std::min(factor, m_height - y * factor);
        for (int r = 0; r < rows; ++r) {
            const uchar* row = in + qsizetype(y * factor + r) * m_width;
            for (int x = 0; x < m_width; ++x)
                sums[x / factor] += row[x];
        }
        for (int x = 0; x < width; ++x) {
            const int columns = std::min(factor, m_width - x * factor);
            out[qsizetype(y) * width + x] = uchar(sums[x] / quint32(rows * columns));
        }
    }
    return GrayImage(width, height, std::move(result));
}
