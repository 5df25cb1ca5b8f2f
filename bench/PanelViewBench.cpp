// Panel view benchmarks: building and first painting the panel over 10 and
// 100,000 clips, one arrow-key step through the cards, and the memory that
// the cards of 100 large images add. Run: build/bench/panel_view_bench
#include "NoDesktop.h"
#include "StoreBenchData.h"
#include "support/SamplePng.h"

#include "CardStrip.h"
#include "PanelModel.h"
#include "PanelView.h"
#include "ClipStore.h"
#include "ContentHash.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Panel {
    explicit Panel(const QString& folder)
        : store(std::nullopt, folder)
        , model(store, nowhere, nowhere)
    {
        model.isVisible = true;
    }

    // Prepares the model as showing the panel does, then shows the view and
    // paints it once.
    void open()
    {
        model.prepareForShow();
        view = std::make_unique<PanelView>(model);
        view->resize(1200, 360);
        view->show();
        view->grab();
    }

    ClipStore store;
    NoDesktop nowhere;
    PanelModel model;
    std::unique_ptr<PanelView> view;
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void BM_OpenPanel(benchmark::State& state)
{
    Panel panel(benchStoreFolder(int(state.range(0))));
    for (auto _ : state) {
        panel.open();
        state.PauseTiming();
        panel.view.reset();
        settle();
        state.ResumeTiming();
    }
    state.counters["items"] = double(panel.model.items().size());
}
BENCHMARK(BM_OpenPanel)->Arg(10)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One arrow key: the selection moves, the strip starts scrolling and the
// visible cards are painted again.
void BM_ArrowStep(benchmark::State& state)
{
    Panel panel(benchStoreFolder(int(state.range(0))));
    panel.open();
    // One search prepares every clip's search forms at once, so the slices
    // the model prepares in idle time after showing do not fall into steps.
    panel.model.setSearch(QStringLiteral("zqxj"));
    panel.model.setSearch(QString());
    settle();
    QWidget* viewport = panel.view->content()->cardList()->viewport();
    int step = 1;
    for (auto _ : state) {
        const int before = panel.model.selectedIndex();
        panel.model.moveSelection(step);
        if (panel.model.selectedIndex() == before) {
            step = -step;
            panel.model.moveSelection(step);
        }
        settle();
        viewport->repaint();
    }
}
BENCHMARK(BM_ArrowStep)->Arg(10)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Resident memory added by showing the cards of 100 images of 4000 × 3000
// pixels: every card is scrolled into view once, so each thumbnail is made.
void BM_ImageCardsMemory(benchmark::State& state)
{
    QTemporaryDir folder;
    Panel panel(folder.path());
    const QByteArray png = samplePng(QSize(4000, 3000));
    for (int i = 0; i < 100; ++i) {
        ClipItem::Content content;
        content.kind = ClipKind::image;
        content.imageData = png;
        content.imageWidth = 4000;
        content.imageHeight = 3000;
        content.contentHash = ContentHash::compute(QStringLiteral("image"), QByteArray::number(i));
        panel.store.add(std::make_shared<ClipItem>(content));
    }
    panel.open();
    settle();
    QListView* cards = panel.view->content()->cardList();
    for (auto _ : state) {
        const qint64 before = residentBytes();
        for (int value = 0; value <= cards->horizontalScrollBar()->maximum(); value += cards->viewport()->width()) {
            cards->horizontalScrollBar()->setValue(value);
            cards->viewport()->repaint();
        }
        state.counters["rss_added_MB"] = double(residentBytes() - before) / (1024.0 * 1024.0);
    }
    state.counters["png_MB_each"] = double(png.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ImageCardsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
