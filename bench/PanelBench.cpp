// Panel search benchmarks at 10,000 and 100,000 clips: the model's reload()
// as it runs on every keystroke. Run: build/bench/panel_bench
#include "NoDesktop.h"
#include "StoreBenchData.h"

#include "PanelModel.h"
#include "ClipStore.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <map>

namespace {

struct Panel {
    explicit Panel(int clips)
        : store(std::nullopt, benchStoreFolder(clips))
        , model(store, nowhere, nowhere)
    {
        model.isVisible = true;
        model.prepareForShow();
    }
    ClipStore store;
    NoDesktop nowhere;
    PanelModel model;
};

// One shown panel per size, kept across benchmarks like the application keeps
// its model.
Panel& panel(int clips)
{
    static std::map<int, std::unique_ptr<Panel>> panels;
    auto& slot = panels[clips];
    if (!slot)
        slot = std::make_unique<Panel>(clips);
    return *slot;
}

// From a single letter to two words; "zqxj" finds nothing, "strasse" finds
// "Straße" through folding.
const char* const queries[] = {"zqxj", "e", "er", "the", "zehn uhr", "strasse", "rechnung nummer"};

// Leaves the model on a search that finds nothing, so that the next search
// cannot hand out its previous result again.
void resetSearch(PanelModel& model)
{
    model.setSearch(QStringLiteral("zzzz"));
    model.setSearch(QString());
}

// Searches for the query from a search that found nothing, so that the
// result cannot be handed out again: in one keystroke, or typed letter by
// letter (each letter a search, as in the panel's field).
void search(benchmark::State& state, bool letterByLetter)
{
    PanelModel& model = panel(int(state.range(0))).model;
    const QString query = QString::fromLatin1(queries[state.range(1)]);
    const qsizetype firstLength = letterByLetter ? 1 : query.size();
    for (auto _ : state) {
        state.PauseTiming();
        resetSearch(model);
        state.ResumeTiming();
        for (qsizetype length = firstLength; length <= query.size(); ++length)
            model.setSearch(query.left(length));
    }
    state.SetLabel(queries[state.range(1)]);
    state.counters["items"] = double(model.items().size());
    const double keys = double(query.size() - firstLength + 1);
    state.counters["per_key_ms"] =
        benchmark::Counter(keys / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Keystroke(benchmark::State& state)
{
    search(state, false);
}

void BM_TypeQuery(benchmark::State& state)
{
    search(state, true);
}

// The first search of a run, which folds every clip's fields once, and the
// memory those folded forms take.
void BM_FirstSearch(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Panel>(int(state.range(0)));
        const qint64 before = residentBytes();
        state.ResumeTiming();
        fresh->model.setSearch(QStringLiteral("zqxj"));
        state.PauseTiming();
        state.counters["index_MB"] = double(residentBytes() - before) / 1e6;
        fresh.reset();
        state.ResumeTiming();
    }
}

// The first search of a run that reads every clip's folded text, its forms
// made beforehand (as idle time does after the start), then the same scan
// once more.
void BM_FirstFullScan(benchmark::State& state)
{
    ClipStore& store = panel(int(state.range(0))).store;
    const QList<ClipRef> items = store.allItems();
    for (auto _ : state) {
        state.PauseTiming();
        auto search = std::make_unique<ClipSearch>();
        search->prepare(items, QDeadlineTimer(QDeadlineTimer::Forever));
        state.ResumeTiming();
        benchmark::DoNotOptimize(search->filter(items, QStringLiteral("er")));
        QElapsedTimer again;
        again.start();
        benchmark::DoNotOptimize(search->filter(items, QStringLiteral("en")));
        state.counters["again_ms"] = double(again.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        search.reset();
        state.ResumeTiming();
    }
}

// For comparison: a plain case-insensitive scan of every text.
void BM_PlainScan(benchmark::State& state)
{
    ClipStore& store = panel(int(state.range(0))).store;
    const QString query = QString::fromLatin1(queries[state.range(1)]);
    for (auto _ : state) {
        int found = 0;
        for (const ClipRef& clip : store.allItems())
            found += clip->text() && clip->text()->contains(query, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(queries[state.range(1)]);
}

void sizesAndQueries(benchmark::internal::Benchmark* b)
{
    for (const int clips : {10'000, 100'000}) {
        for (int query = 0; query < int(std::size(queries)); ++query)
            b->Args({clips, query});
    }
}

} // namespace

BENCHMARK(BM_FirstSearch)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstFullScan)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Keystroke)->Apply(sizesAndQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeQuery)->Apply(sizesAndQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScan)->Apply(sizesAndQueries)->Unit(benchmark::kMillisecond);
