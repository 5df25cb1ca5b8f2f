// Xwayland's clipboard as a GNOME session records it, here on a plain X
// server (run through run-e2e.sh) with Qt offscreen: only the pasteboard's
// own X connections see the owner, as when Qt runs on Wayland.
#include "XwaylandPasteboard.h"
#include "support/SpinUntil.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>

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

// Our write counts at once; the compositor handing it on to Xwayland a
// moment later is the same write, and only a later owner is a new one.
TEST(XwaylandPasteboardTest, OurWriteCountsOnceThoughXwaylandTakesItOverLater)
{
    XwaylandPasteboard pasteboard(QGuiApplication::clipboard());
    ASSERT_TRUE(pasteboard.isWatching());
    const qint64 before = pasteboard.changeCount();
    pasteboard.setString(QStringLiteral("eigener Eintrag"));
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    copyByOthers("eigener Eintrag");
    spinFor(300);
    EXPECT_EQ(pasteboard.changeCount(), before + 1);

    spinFor(XwaylandPasteboard::ownWriteEchoMs);
    copyByOthers("Kirschen");
    ASSERT_TRUE(spinUntil([&] { return pasteboard.changeCount() == before + 2; }, 5000));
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

    pasteboard.clearContents();
    EXPECT_EQ(pasteboard.changeCount(), before + 4);
    spinFor(100);
    EXPECT_TRUE(clipboard->text().isEmpty());
}

} // namespace
