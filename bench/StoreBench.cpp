// Store benchmarks at 10,000 and 100,000 clips. Run: build/bench/store_bench
#include "StoreBenchData.h"

#include "ClipStore.h"
#include "ContentHash.h"


#include <benchmark/benchmark.h>

namespace {

ClipRef newTextClip(const QString& text)
{
    ClipItem::Content content;
    content.text = text;
    content.contentHash = ContentHash::compute(QStringLiteral("text"), text.toUtf8());
    return std::make_shared<ClipItem>(content);
}

void BM_Open(benchmark::State& state)
{
    const QString folder = benchStoreFolder(int(state.range(0)));
    for (auto _ : state) {
        auto store = std::make_unique<ClipStore>(std::nullopt, folder);
        benchmark::DoNotOptimize(store->allItems().size());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

// Resident memory of the process after opening, against the text it holds.
void BM_MemoryAfterOpen(benchmark::State& state)
{
    const QString folder = benchStoreFolder(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 before = residentBytes();
        state.ResumeTiming();
        ClipStore store(std::nullopt, folder);
        state.PauseTiming();
        qint64 textBytes = 0;
        for (const ClipRef& clip : store.allItems())
            textBytes += clip->text().value_or(QString()).size() * 2;
        state.counters["added_MB"] = double(residentBytes() - before) / 1e6;
        state.counters["text_MB_utf16"] = double(textBytes) / 1e6;
        state.ResumeTiming();
    }
}

class OpenStore : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State& state) override
    {
        store = std::make_unique<ClipStore>(std::nullopt, benchStoreFolder(int(state.range(0))));
    }
    void TearDown(const benchmark::State&) override { store.reset(); }
    std::unique_ptr<ClipStore> store;
};

BENCHMARK_DEFINE_F(OpenStore, AllItems)(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(store->allItems());
}

BENCHMARK_DEFINE_F(OpenStore, AddNew)(benchmark::State& state)
{
    QList<ClipRef> added;
    for (auto _ : state) {
        added.append(newTextClip(QStringLiteral("benchmark clip %1").arg(added.size())));
        store->add(added.last());
    }
    // Leave the shared fixture folder as it was.
    for (const ClipRef& clip : std::as_const(added))
        store->deleteItem(clip);
}

BENCHMARK_DEFINE_F(OpenStore, AddRepeated)(benchmark::State& state)
{
    const QString text = store->allItems().last()->text().value_or(QString());
    for (auto _ : state)
        store->add(newTextClip(text));
}

BENCHMARK_DEFINE_F(OpenStore, RemoveDuplicates)(benchmark::State& state)
{
    for (auto _ : state)
        store->removeDuplicates();
}

BENCHMARK_DEFINE_F(OpenStore, ApplyRetentionNothingToPrune)(benchmark::State& state)
{
    for (auto _ : state)
        store->applyRetention(Retention::year);
}

} // namespace

BENCHMARK(BM_Open)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryAfterOpen)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_REGISTER_F(OpenStore, AllItems)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_REGISTER_F(OpenStore, AddNew)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_REGISTER_F(OpenStore, AddRepeated)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_REGISTER_F(OpenStore, RemoveDuplicates)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(OpenStore, ApplyRetentionNothingToPrune)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
