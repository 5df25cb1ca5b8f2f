// Text recognition of one full-HD screenshot: processor time of the look
// itself (the thread's own time: the look uses one thread), with the
// recognizer's bounds, in German and English. Run: build/bench/recognition_bench
#include "ScreenshotSamples.h"

#include "TextRecognizer.h"

#include <benchmark/benchmark.h>

namespace {

void recognizeScreenshot(benchmark::State& state)
{
    TextRecognizer recognizer({QStringLiteral("deu")});
    const QByteArray png = fullHdScreenshot(int(state.range(0)));
    const std::atomic_bool stop = false;
    qsizetype characters = 0;
    for (auto _ : state) {
        const std::optional<QString> text = recognizer.recognize(png, stop);
        characters = text ? text->size() : 0;
    }
    state.counters["characters"] = double(characters);
}

BENCHMARK(recognizeScreenshot)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

} // namespace
