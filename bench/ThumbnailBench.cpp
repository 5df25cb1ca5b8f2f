// Thumbnail cost for cards: the first decode of a large image and a cache
// hit. Run: build/bench/thumbnail_bench
#include "ImageCache.h"
#include "ClipItem.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A screen-like picture (flat areas, text-like detail, a gradient) encoded
// in `format`.
QByteArray picture(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(30, 60, 120));
    gradient.setColorAt(1, QColor(220, 180, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    for (int y = 20; y < height; y += 24)
        painter.drawText(10, y, QStringLiteral("Zwischenablage-Verlauf mit Suche, Pinnwänden und direktem Einfügen %1").arg(y));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

std::unique_ptr<ClipItem> imageClip(const QByteArray& data)
{
    ClipItem::Content content;
    content.kind = ClipKind::image;
    content.imageData = data;
    return std::make_unique<ClipItem>(content);
}

// Every iteration asks for a clip the cache has not seen.
void firstDecode(benchmark::State& state, const char* format)
{
    const QByteArray data = picture(int(state.range(0)), int(state.range(1)), format);
    for (auto _ : state) {
        state.PauseTiming();
        const auto clip = imageClip(data);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ImageCache::thumbnail(*clip, ImageCache::cardThumbnailPixels));
    }
    state.counters["bytes"] = double(data.size());
}

void BM_FirstThumbnailPng(benchmark::State& state)
{
    firstDecode(state, "png");
}

void BM_FirstThumbnailJpeg(benchmark::State& state)
{
    firstDecode(state, "jpeg");
}

void BM_CachedThumbnail(benchmark::State& state)
{
    const auto clip = imageClip(picture(3840, 2160, "png"));
    ImageCache::thumbnail(*clip, ImageCache::cardThumbnailPixels);
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageCache::thumbnail(*clip, ImageCache::cardThumbnailPixels));
}

} // namespace

BENCHMARK(BM_FirstThumbnailPng)->Args({3840, 2160})->Args({1280, 800})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstThumbnailJpeg)->Args({4000, 3000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedThumbnail)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
