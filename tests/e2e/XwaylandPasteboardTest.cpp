// Xwayland's clipboard as a GNOME session records it, here on a plain X
// server (run through run-e2e.sh) with Qt offscreen: only the pasteboard's
// own X connections see the owner, as when Qt runs on Wayland.
#include "XwaylandPasteboard.h"
#include "support/SpinUntil.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>

#include <chrono>

#include <gtest/gtest.h>

namespace {

// Another X client takes the clipboard (xclip keeps serving it in the
// background until it loses it). Returns once Qt's own connection has seen
// the new owner too: until then it dates its next write before the copy, and
// the server refuses that write.
void copyByOthers(const QByteArray& text)
{
    QSignalSpy seen(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-i")});
    xclip.write(text);
    xclip.closeWriteChannel();
    ASSERT_TRUE(xclip.waitForFinished(5000));
    ASSERT_TRUE(!seen.isEmpty() || seen.wait(5000));
}

void spinFor(int ms)
{
    spinUntil([] { return false; }, ms);
}

TEST(XwaylandPasteboardTest, CountsOtherProgramsCopiesOnceAndReadsThemAwayFromTheMainThread)
{
    XwaylandPasteboard pasteboard(QGuiApplication::clipboard());
    ASSERT_TRUE(pasteboard.isWatching());
    const qint64 before = pasteboard.changeCount();
    copyByOthers("Ahornsirup");
    ASSERT_TRUE(spinUntil([&] { return pasteboard.changeCount() != before; }, 5000));
    spinFor(200);
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    // Nothing is read on the main thread before a snapshot.
    EXPECT_EQ(pasteboard.string(), std::nullopt);

    std::optional<PasteboardSnapshot> snapshot;
    pasteboard.requestSnapshot({}, [&](const PasteboardSnapshot& read) { snapshot = read; });
    ASSERT_TRUE(spinUntil([&] { return snapshot.has_value(); }, 5000));
    EXPECT_EQ(snapshot->string, QStringLiteral("Ahornsirup"));
    EXPECT_EQ(pasteboard.string(), QStringLiteral("Ahornsirup"));

    copyByOthers("Birnen");
    ASSERT_TRUE(spinUntil([&] { return pasteboard.changeCount() == before + 2; }, 5000));
    // The last snapshot belongs to the content before.
    EXPECT_EQ(pasteboard.string(), std::nullopt);
}

std::optional<PasteboardSnapshot> snapshotOf(XwaylandPasteboard& pasteboard)
{
    std::optional<PasteboardSnapshot> snapshot;
    pasteboard.requestSnapshot({}, [&](const PasteboardSnapshot& read) { snapshot = read; });
    spinUntil([&] { return snapshot.has_value(); }, 5000);
    return snapshot;
}

// Our write counts at once. Qt's clipboard takes the X clipboard for it, as
// the compositor hands it on to Xwayland: a change whose content carries our
// marker and holds nothing to record. Another program's copy right after is
// a new content.
TEST(XwaylandPasteboardTest, ACopyRightAfterOurWriteIsRecordedButOurWriteComingBackIsNot)
{
    XwaylandPasteboard pasteboard(QGuiApplication::clipboard());
    ASSERT_TRUE(pasteboard.isWatching());
    const qint64 before = pasteboard.changeCount();
    pasteboard.setString(QStringLiteral("eigener Eintrag"));
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    spinFor(200);
    EXPECT_EQ(pasteboard.changeCount(), before + 2) << "the write came back";
    const std::optional<PasteboardSnapshot> own = snapshotOf(pasteboard);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->string, std::nullopt);
    EXPECT_TRUE(own->types.isEmpty());

    const qint64 seen = pasteboard.changeCount();
    copyByOthers("Kirschen");
    ASSERT_TRUE(spinUntil([&] { return pasteboard.changeCount() == seen + 1; }, 5000));
    const std::optional<PasteboardSnapshot> copied = snapshotOf(pasteboard);
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->string, QStringLiteral("Kirschen"));
}

// An X server of the test's own, on a display number it keeps across a
// restart, as Xwayland comes back on its display after a crash.
class RestartingServer {
public:
    RestartingServer()
    {
        for (int number = 90 + int(QCoreApplication::applicationPid() % 50); number < 190; ++number) {
            if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
                && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
                m_display = QStringLiteral(":%1").arg(number);
                break;
            }
        }
    }
    ~RestartingServer() { stop(); }

    const QString& display() const { return m_display; }

    bool start()
    {
        m_server.start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        const QString socket = QStringLiteral("/tmp/.X11-unix/X") + m_display.mid(1);
        return spinUntil([&] { return QFile::exists(socket); }, 10000);
    }
    void stop()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

private:
    QString m_display;
    QProcess m_server;
};

// Xwayland ends and comes back: recording is interrupted meanwhile, and
// resumes on its own once the server is back.
TEST(XwaylandPasteboardTest, RecordingResumesWhenTheServerComesBack)
{
    RestartingServer server;
    ASSERT_FALSE(server.display().isEmpty());
    ASSERT_TRUE(server.start());
    const QByteArray sessionDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", server.display().toUtf8());
    {
        XwaylandPasteboard pasteboard(QGuiApplication::clipboard(),
                                      {std::chrono::milliseconds(100), std::chrono::milliseconds(400)});
        ASSERT_TRUE(pasteboard.isWatching());
        int interruptions = 0;
        pasteboard.watchInterruption([&] { ++interruptions; });

        server.stop();
        ASSERT_TRUE(spinUntil([&] { return pasteboard.isInterrupted(); }, 5000));
        spinFor(1000);
        EXPECT_TRUE(pasteboard.isInterrupted()) << "no server, no watching";
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(spinUntil([&] { return !pasteboard.isInterrupted(); }, 5000));
        EXPECT_EQ(interruptions, 2);

        const qint64 before = pasteboard.changeCount();
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                              QStringLiteral("-i")});
        xclip.write("nach dem Neustart");
        xclip.closeWriteChannel();
        ASSERT_TRUE(xclip.waitForFinished(5000));
        ASSERT_TRUE(spinUntil([&] { return pasteboard.changeCount() != before; }, 5000));
        const std::optional<PasteboardSnapshot> copied = snapshotOf(pasteboard);
        ASSERT_TRUE(copied.has_value());
        EXPECT_EQ(copied->string, QStringLiteral("nach dem Neustart"));
    }
    qputenv("DISPLAY", sessionDisplay);
}

// mutter drops a second selection made for the same input event: emptying
// waits until the event is handled, and a write before then replaces it.
TEST(XwaylandPasteboardTest, EmptyingGivesWayToTheWriteThatFollows)
{
    XwaylandPasteboard pasteboard(QGuiApplication::clipboard());
    QClipboard* clipboard = QGuiApplication::clipboard();
    const qint64 before = pasteboard.changeCount();
    pasteboard.setString(QStringLiteral("alt"));
    pasteboard.clearContents();
    pasteboard.setString(QStringLiteral("neu"));
    EXPECT_EQ(pasteboard.changeCount(), before + 3);
    spinFor(100);
    EXPECT_EQ(clipboard->text(), QStringLiteral("neu"));

    const qint64 settled = pasteboard.changeCount();
    pasteboard.clearContents();
    EXPECT_EQ(pasteboard.changeCount(), settled + 1);
    spinFor(100);
    EXPECT_TRUE(clipboard->text().isEmpty());
}

} // namespace
