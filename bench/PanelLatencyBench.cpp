// The panel end to end, in the running application with a store of N clips:
//   panel_latency_bench N   (under an X server; bench/panel-latency.sh runs it)
// Presses the hot key through XTest and measures the time until the panel's
// content has been painted; then, with the panel shown over another
// application's text field, presses Return and measures the time until the
// pasted text has arrived in that field. Prints the median and the slowest
// of 20 rounds each, the resident memory once the panel was shown, and the
// time from each key typed into the search field (queries from one letter
// to two words) to the painted strip and to the search's whole result, and
// from each arrow step to the painted strip.
#include "StoreBenchData.h"

#include "LaunchedApp.h"
#include "ClipPanel.h"
#include "PanelController.h"
#include "PanelModel.h"
#include "CardStrip.h"
#include "X11KeyboardSynth.h"
#include "ClipStore.h"
#include "ContentHash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int rounds = 20;
// How long after the start the first round begins.
constexpr int startSettleMs = 3000;
// The default hot key, Strg+Alt+V.
constexpr QKeyCombination hotKey = Qt::AltModifier | Qt::ControlModifier | Qt::Key_V;

// Runs the event loop until `done` holds; false after 10 seconds.
bool spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void press(KeyboardSynth& keyboard, QKeyCombination keys)
{
    keyboard.postKey(keys, true);
    keyboard.postKey(keys, false);
}

// Notes when the painting of the panel's strip ends after each start(): at
// the first event of another kind after a paint of the strip, or when the
// event loop has nothing more to do. Paints of the search field alone do
// not count, nor does work taken up after painting (the rest of a search
// in idle time).
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& strip)
        : m_strip(strip)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    void start()
    {
        m_seenPaint = false;
        m_paintedMs.reset();
        m_clock.start();
    }

    // The milliseconds from start() to the painted strip; none on a timeout.
    std::optional<double> wait()
    {
        QElapsedTimer limit;
        limit.start();
        while (!m_paintedMs && !limit.hasExpired(10000)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            if (m_seenPaint)
                finish();
        }
        return m_paintedMs;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) {
            if (m_seenPaint)
                finish();
        } else if (auto* widget = qobject_cast<QWidget*>(watched);
                   widget && (widget == &m_strip || m_strip.isAncestorOf(widget))) {
            m_seenPaint = true;
        }
        return false;
    }

private:
    void finish()
    {
        if (!m_paintedMs)
            m_paintedMs = m_clock.nsecsElapsed() / 1e6;
    }

    QWidget& m_strip;
    QElapsedTimer m_clock;
    bool m_seenPaint = false;
    std::optional<double> m_paintedMs;
};

// Presses `keys` and returns the milliseconds until the strip was painted.
double timedPress(KeyboardSynth& keyboard, QKeyCombination keys, PaintWatch& watch)
{
    watch.start();
    press(keyboard, keys);
    const std::optional<double> painted = watch.wait();
    if (!painted) {
        std::fprintf(stderr, "the panel was not painted\n");
        std::exit(1);
    }
    return *painted;
}

// The key that types a lower-case letter, digit or space on a US layout.
QKeyCombination keyOf(char character)
{
    if (character == ' ')
        return Qt::Key_Space;
    if (character >= '0' && character <= '9')
        return Qt::Key(Qt::Key_0 + (character - '0'));
    return Qt::Key(Qt::Key_A + (character - 'a'));
}

void report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f ms, slowest %.1f ms (%zu rounds)\n", what, times[times.size() / 2],
                times.back(), times.size());
}

} // namespace

int main(int argc, char* argv[])
{
    const int clips = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir data;
    {
        QCoreApplication setup(argc, argv);
        prepareBenchLaunch(clips, data.path());
    }
    QApplication app(argc, argv);

    QProcess target;
    target.start(QStringLiteral(PASTE_TARGET_PATH), {});
    if (!spinUntil([&] { return target.readAllStandardOutput().contains("ready"); })) {
        std::fprintf(stderr, "the paste target did not start\n");
        return 1;
    }

    LaunchedApp launch;
    if (!launch.launched())
        return 1;
    AppDelegate& delegate = launch.delegate;
    // The newest clip, the one Return pastes, is a text: the history's
    // newest clip could be an image, which a text field does not take.
    ClipItem::Content content;
    content.text = QStringLiteral("Paxlet");
    content.contentHash = ContentHash::compute(QStringLiteral("text"), content.text->toUtf8());
    delegate.store()->add(std::make_shared<ClipItem>(content));
    PanelController& panel = *delegate.panel();
    PaintWatch watch(*panel.panel().findChild<CardStrip*>());
    X11KeyboardSynth keys;

    // The hot key comes a while after the start, as it does for a user, not
    // in the midst of the start's own work.
    pause(startSettleMs);

    std::vector<double> shown;
    std::vector<double> pasted;
    QElapsedTimer clock;
    for (int round = 0; round < rounds; ++round) {
        shown.push_back(timedPress(keys, hotKey, watch));
        pause(200);

        target.readAllStandardOutput();
        clock.start();
        press(keys, Qt::Key_Return);
        if (!spinUntil([&] { return target.canReadLine() || target.waitForReadyRead(1); })) {
            std::fprintf(stderr, "nothing was pasted\n");
            return 1;
        }
        pasted.push_back(clock.nsecsElapsed() / 1e6);
        pause(200);
    }
    std::printf("clips=%d\n", clips);
    report("hot key to the panel painted", shown);
    report("Return to the text in the target field", pasted);
    std::printf("resident after the panel was shown: %s\n", residentSummary().constData());

    // Typed query by query, each into an empty field, once the search forms
    // are made (in idle time after the first show).
    timedPress(keys, hotKey, watch);
    pause(clips / 10);
    std::vector<double> typed;
    std::vector<double> found;
    for (const char* query : {"e", "er", "the", "zehn uhr", "strasse", "rechnung nummer", "qxz", "1234"}) {
        for (const char* c = query; *c; ++c) {
            clock.start();
            typed.push_back(timedPress(keys, keyOf(*c), watch));
            if (!spinUntil([&] { return !panel.model().searching(); })) {
                std::fprintf(stderr, "the search did not end\n");
                return 1;
            }
            found.push_back(clock.nsecsElapsed() / 1e6);
        }
        press(keys, Qt::ControlModifier | Qt::Key_A);
        timedPress(keys, Qt::Key_Backspace, watch);
    }
    report("key typed into the search to the painted strip", typed);
    report("key typed into the search to the whole result", found);
    std::vector<double> steps;
    for (int step = 0; step < 20; ++step)
        steps.push_back(timedPress(keys, step < 10 ? Qt::Key_Right : Qt::Key_Left, watch));
    report("arrow step to the painted strip", steps);
    std::printf("resident after searching: %s\n", residentSummary().constData());
    target.kill();
    target.waitForFinished();
    return 0;
}
