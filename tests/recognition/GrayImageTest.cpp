#include "GrayImage.h"

#include "support/RenderedText.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr qint64 fourMegapixels = 4'000'000;

// The grey value at (x, y).
int grayAt(const GrayImage& image, int x, int y)
{
    return quint8(image.pixels().at(qsizetype(y) * image.width() + x));
}

// Black on the left half, white on the right.
QByteArray halvesPng(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::black);
    return RenderedText::pngOf(image);
}

} // namespace

// Images are shrunk by whole factors to at most four megapixels; the largest
// one kept in memory while decoding is one byte per pixel.
TEST(GrayImage, ShrinksLargeImagesByWholeFactors)
{
    struct Case {
        QSize size;
        QSize expected;
    };
    const Case cases[]{
        {{1920, 1080}, {1920, 1080}},
        {{2000, 2000}, {2000, 2000}},
        {{3840, 2160}, {1920, 1080}},
        {{2001, 2001}, {1001, 1001}},
        {{8000, 8000}, {2000, 2000}},
        {{12000, 1000}, {6000, 500}},
    };
    for (const Case& c : cases) {
        const std::optional<GrayImage> image = GrayImage::fromPng(halvesPng(c.size), fourMegapixels);
        ASSERT_TRUE(image) << c.size.width();
        EXPECT_EQ(QSize(image->width(), image->height()), c.expected) << c.size.width();
        EXPECT_LE(qint64(image->width()) * image->height(), fourMegapixels);
        EXPECT_EQ(image->pixels().size(), qsizetype(image->width()) * image->height());
        EXPECT_EQ(grayAt(*image, 0, 0), 0);
        EXPECT_EQ(grayAt(*image, image->width() - 1, image->height() - 1), 255);
    }
}

TEST(GrayImage, AveragesBlocksAndShowsTransparencyWhite)
{
    QImage checker(4, 2, QImage::Format_ARGB32);
    checker.fill(Qt::transparent);
    checker.setPixel(0, 0, qRgb(0, 0, 0));
    checker.setPixel(1, 1, qRgb(0, 0, 0));
    checker.setPixel(2, 0, qRgb(100, 100, 100));
    checker.setPixel(3, 0, qRgb(100, 100, 100));
    checker.setPixel(2, 1, qRgb(100, 100, 100));
    checker.setPixel(3, 1, qRgb(100, 100, 100));
    const std::optional<GrayImage> image = GrayImage::fromPng(RenderedText::pngOf(checker), 2);
    ASSERT_TRUE(image);
    ASSERT_EQ(QSize(image->width(), image->height()), QSize(2, 1));
    EXPECT_NEAR(grayAt(*image, 0, 0), 127, 1);
    EXPECT_NEAR(grayAt(*image, 1, 0), 100, 2);
}

TEST(GrayImage, RefusesWhatIsNoPng)
{
    QImage jpeg(10, 10, QImage::Format_RGB32);
    jpeg.fill(Qt::red);
    QByteArray jpegBytes;
    QBuffer buffer(&jpegBytes);
    buffer.open(QIODevice::WriteOnly);
    jpeg.save(&buffer, "JPEG");
    const QByteArray png = halvesPng({64, 64});
    for (const QByteArray& bytes : {QByteArray(), QByteArray("kein Bild"), jpegBytes, png.left(png.size() / 2)})
        EXPECT_FALSE(GrayImage::fromPng(bytes, fourMegapixels));
}
