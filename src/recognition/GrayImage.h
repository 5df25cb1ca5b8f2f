#pragma once

#include <QByteArray>

#include <optional>

// A PNG image as one byte of brightness per pixel, made small enough for
// text recognition while it is decoded: what is decoded is held once at one
// byte per pixel, then averaged down in blocks of whole pixels, so memory
// stays near the image's pixel count and never holds its colours.
class GrayImage {
public:
    // Images with more pixels than this are not decoded at all.
    static constexpr qint64 maxDecodedPixels = 100'000'000;

    // Decodes `png` and shrinks it by the smallest whole factor that leaves
    // at most `maxPixels` pixels. Transparent parts show white. None when
    // the data is no PNG, is damaged, or has too many pixels.
    static std::optional<GrayImage> fromPng(const QByteArray& png, qint64 maxPixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Rows top to bottom, `width()` bytes each, no padding.
    const QByteArray& pixels() const { return m_pixels; }

private:
    GrayImage(int width, int height, QByteArray pixels);
    GrayImage shrunk(int factor) const;

    int m_width = 0;
    int m_height = 0;
    QByteArray m_pixels;
};
