// The panel while the text in 200 screenshots is caught up:
//   recognition_catchup_bench [screenshots] [texts]
// Fills a new store with full-HD screenshots and text clips, then opens the
// panel and searches in it ("rechnung 47", the model as the panel's field
// drives it) every 100 ms, first with recognition off for 30 s, then while
// it catches up with every screenshot. Prints per phase the median and the
// slowest opening with search, the longest the main thread's event loop was
// held up and how often for more than a frame (16 ms) per minute, and the
// main thread's own processor time per minute (the rounds' share included);
// then the time and processor time the catch-up took.
#include "NoDesktop.h"
#include "ScreenshotSamples.h"

#include "ClipStore.h"
#include "ContentHash.h"
#include "ImageTextRecognition.h"
#include "PanelModel.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int roundIntervalMs = 100;

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void add(ClipStore& store, ClipKind kind, const QByteArray& bytes)
{
    ClipItem::Content content;
    content.kind = kind;
    if (kind == ClipKind::image) {
        content.imageData = bytes;
        content.imageWidth = 1920;
        content.imageHeight = 1080;
    } else {
        content.text = QString::fromUtf8(bytes);
    }
    content.contentHash = ContentHash::compute(ClipKinds::rawValue(kind), bytes);
    store.add(std::make_shared<ClipItem>(content));
}

// Openings with search and event-loop delays of one phase.
struct Phase {
    std::vector<double> openMs;
    double longestStallMs = 0;
    int framesMissed = 0;
    double seconds = 0;
    double mainCpuSeconds = 0;

    void print(const char* name)
    {
        std::sort(openMs.begin(), openMs.end());
        const double minutes = seconds / 60;
        std::printf("%s: %zu rounds in %.0f s, open+search median %.2f ms, slowest %.2f ms; event loop held up "
                    "at most %.1f ms, over 16 ms %.1f times a minute; main thread %.2f s processor time a minute\n",
                    name, openMs.size(), seconds, openMs.empty() ? 0.0 : openMs[openMs.size() / 2],
                    openMs.empty() ? 0.0 : openMs.back(), longestStallMs, framesMissed / minutes,
                    mainCpuSeconds / minutes);
    }
};

// Opens and searches every roundIntervalMs until `done` holds or `rounds`
// were made; a 2 ms timer notes how late the event loop served it.
void measure(PanelModel& model, Phase& phase, const std::function<bool()>& done, int rounds)
{
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double lateMs = double(sinceTick.nsecsElapsed()) / 1e6 - 2;
        phase.longestStallMs = std::max(phase.longestStallMs, lateMs);
        phase.framesMissed += lateMs > 16 ? 1 : 0;
        sinceTick.restart();
    });
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    tick.start();
    QTimer round;
    round.setInterval(roundIntervalMs);
    QEventLoop loop;
    QObject::connect(&round, &QTimer::timeout, [&] {
        QElapsedTimer open;
        open.start();
        model.isVisible = true;
        model.prepareForShow();
        model.setSearch(QStringLiteral("rechnung 47"));
        phase.openMs.push_back(double(open.nsecsElapsed()) / 1e6);
        model.isVisible = false;
        if (done() || int(phase.openMs.size()) >= rounds)
            loop.quit();
    });
    round.start();
    loop.exec();
    phase.seconds = double(wall.elapsed()) / 1000;
    phase.mainCpuSeconds = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
}

} // namespace

int main(int argc, char** argv)
{
    // Screenshots are painted with fonts; no screen is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int screenshots = argc > 1 ? std::atoi(argv[1]) : 200;
    const int texts = argc > 2 ? std::atoi(argv[2]) : 2000;
    QTemporaryDir folder;
    ClipStore store(std::nullopt, folder.path());
    std::printf("filling a store with %d screenshots and %d texts ...\n", screenshots, texts);
    for (int i = 0; i < texts; ++i)
        add(store, ClipKind::text, QStringLiteral("Notiz %1: Besprechung morgen um zehn Uhr, Raum %2").arg(i).arg(i % 40).toUtf8());
    for (int i = 0; i < screenshots; ++i)
        add(store, ClipKind::image, fullHdScreenshot(i));

    NoDesktop nowhere;
    PanelModel model(store, nowhere, nowhere);
    model.isVisible = true;
    model.prepareForShow();
    model.isVisible = false;

    Phase idle;
    measure(model, idle, [] { return false; }, 300);
    idle.print("recognition off");

    ImageTextRecognition recognition(store, {QStringLiteral("deu")});
    int recorded = 0;
    bool caughtUp = false;
    QObject::connect(&recognition, &ImageTextRecognition::recorded, [&] { ++recorded; });
    QObject::connect(&recognition, &ImageTextRecognition::caughtUp, [&] { caughtUp = true; });
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    recognition.setEnabled(true);
    Phase busy;
    measure(model, busy, [&] { return caughtUp; }, std::numeric_limits<int>::max());
    const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
    busy.print("during catch-up");
    model.setSearch(QString());
    model.setSearch(QStringLiteral("rechnung 4711"));
    std::printf("caught up %d screenshots in %.1f s, %.2f s processor time (%.0f ms per screenshot, "
                "panel rounds included); \"rechnung 4711\" finds %lld clip(s)\n",
                recorded, double(wall.elapsed()) / 1000, cpu, cpu * 1000 / std::max(recorded, 1),
                qlonglong(model.items().size()));
    return 0;
}
