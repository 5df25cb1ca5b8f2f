// The panel end to end, in the running application with a store of N clips:
//   panel_latency_bench N   (under an X server; bench/panel-latency.sh runs it)
// Presses the hot key through XTest and measures the time until the panel's
// content has been painted; then, with the panel shown over another
// application's text field, presses Return and measures the time until the
// pasted text has arrived in that field. Prints the median and the slowest
// of 20 rounds each, the resident memory once the panel was shown, and the
// time from each key typed into the search field (queries from one letter
// to two words) and from each arrow step to the painted strip.
#include "StoreBenchData.h"

#include "LaunchedApp.h"
#include "ClipPanel.h"
#include "PanelController.h"
#include "PanelView.h"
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

// Notes the first paint of a widget after each reset.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Presses `keys` and returns the milliseconds until the panel painted.
double timedPress(KeyboardSynth& keyboard, QKeyCombination keys, PaintWatch& watch)
{
    QElapsedTimer clock;
    watch.painted = false;
    clock.start();
    press(keyboard, keys);
    if (!spinUntil([&] { return watch.painted; })) {
        std::fprintf(stderr, "the panel was not painted\n");
        std::exit(1);
    }
    return clock.nsecsElapsed() / 1e6;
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
    PaintWatch watch;
    panel.panel().findChild<PanelView*>()->installEventFilter(&watch);
    X11KeyboardSynth keys;

    // The hot key comes a while after the start, as it does for a user, not
    // in the midst of the start's own work.
    pause(startSettleMs);

    std::vector<double> shown;
    std::vector<double> pasted;
    QElapsedTimer clock;
    for (int round = 0; round < rounds; ++round) {
        watch.painted = false;
        clock.start();
        press(keys, hotKey);
        if (!spinUntil([&] { return watch.painted; })) {
            std::fprintf(stderr, "the panel was not painted\n");
            return 1;
        }
        shown.push_back(clock.nsecsElapsed() / 1e6);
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
    for (const char* query : {"e", "er", "the", "zehn uhr", "strasse", "rechnung nummer", "qxz", "1234"}) {
        for (const char* c = query; *c; ++c)
            typed.push_back(timedPress(keys, keyOf(*c), watch));
        press(keys, Qt::ControlModifier | Qt::Key_A);
        timedPress(keys, Qt::Key_Backspace, watch);
    }
    report("key typed into the search to the painted strip", typed);
    std::vector<double> steps;
    for (int step = 0; step < 20; ++step)
        steps.push_back(timedPress(keys, step < 10 ? Qt::Key_Right : Qt::Key_Left, watch));
    report("arrow step to the painted strip", steps);
    std::printf("resident after searching: %s\n", residentSummary().constData());
    target.kill();
    target.waitForFinished();
    return 0;
}
