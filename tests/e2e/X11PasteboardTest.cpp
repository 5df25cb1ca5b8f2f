// The desktop clipboard on a real X server (run through run-e2e.sh): change
// counting, the targets other applications offer, large and misbehaving
// owners, and what other applications see of our writes.
#include "SystemPasteboard.h"
#include "support/SpinUntil.h"

#include "support/PasteboardSamples.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

class X11PasteboardTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (QProcess* process : owners) {
            process->kill();
            process->waitForFinished();
            delete process;
        }
    }

    static void spinFor(int ms)
    {
        spinUntil([] { return false; }, ms);
    }

    // Another application copies; returns once it owns the clipboard and we
    // have seen every event up to then (earlier owners that were ended also
    // move the count, so waiting for the count alone is not enough).
    void offer(const QStringList& arguments)
    {
        const qint64 before = pasteboard.changeCount();
        const QString ready = folder.filePath(QStringLiteral("ready"));
        QFile::remove(ready);
        auto* process = new QProcess;
        owners.append(process);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QStringLiteral(CLIP_OFFER_PATH), QStringList{"--ready", ready} + arguments);
        ASSERT_TRUE(spinUntil([&] { return QFile::exists(ready); }, 10000));
        spinFor(200);
        ASSERT_NE(pasteboard.changeCount(), before);
    }

    // What another application reads from the clipboard for a target.
    QByteArray readByOthers(const QString& target)
    {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-o", "-t", target});
        spinUntil([&] { return xclip.state() == QProcess::NotRunning; }, 10000);
        return xclip.readAllStandardOutput();
    }

    QTemporaryDir folder;
    QList<QProcess*> owners;
    SystemPasteboard pasteboard{QGuiApplication::clipboard()};
};

TEST_F(X11PasteboardTest, OwnWritesCountOnceAtTheMomentOfWriting)
{
    const qint64 start = pasteboard.changeCount();
    pasteboard.setString(QStringLiteral("one"));
    EXPECT_EQ(pasteboard.changeCount(), start + 1);
    spinFor(300);
    EXPECT_EQ(pasteboard.changeCount(), start + 1);

    pasteboard.writeObjects(PasteboardSamples::everyRepresentation());
    EXPECT_EQ(pasteboard.changeCount(), start + 2);
    pasteboard.clearContents();
    EXPECT_EQ(pasteboard.changeCount(), start + 3);
    spinFor(300);
    EXPECT_EQ(pasteboard.changeCount(), start + 3);
}

TEST_F(X11PasteboardTest, ForeignCopiesCountOnceAndOfferTheirTargets)
{
    const qint64 start = pasteboard.changeCount();
    offer({"text/plain=hunter2", "x-kde-passwordManagerHint=secret"});
    spinFor(300);
    EXPECT_EQ(pasteboard.changeCount(), start + 1);

    const QStringList types = pasteboard.types();
    EXPECT_TRUE(types.contains("text/plain"));
    EXPECT_TRUE(types.contains("x-kde-passwordManagerHint"));
    EXPECT_TRUE(types.contains(PasteboardMarker::concealed));
    for (const char* meta : {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "application/x-qt-image"})
        EXPECT_FALSE(types.contains(meta)) << meta;
    EXPECT_EQ(pasteboard.string(), QStringLiteral("hunter2"));

    offer({"text/plain=with rtf", "text/rtf={\\rtf1 with rtf}",
           "text/uri-list=file:///tmp/a\r\nhttps://example.com/\r\nfile:///tmp/b%20c\r\n"});
    EXPECT_EQ(pasteboard.data(PasteboardType::rtf), QByteArray("{\\rtf1 with rtf}"));
    EXPECT_EQ(pasteboard.fileURLs(), (QList<QUrl>{QUrl::fromLocalFile("/tmp/a"), QUrl::fromLocalFile("/tmp/b c")}));
    EXPECT_FALSE(pasteboard.data(PasteboardType::png));
}

TEST_F(X11PasteboardTest, LargeContentArrivesWhole)
{
    QFile file(folder.filePath(QStringLiteral("large")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray large(20 * 1024 * 1024, 'x');
    file.write(large);
    file.close();
    offer({"text/plain=@" + file.fileName()});
    const std::optional<QString> text = pasteboard.string();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), large.size());
}

// An owner that stops answering costs one wait of Qt's transfer timeout per
// content, however many representations are asked for afterwards.
TEST_F(X11PasteboardTest, AnOwnerThatNeverAnswersCostsOneTimeout)
{
    const struct {
        const char* misbehaviour;
    } cases[] = {{"--hang"}, {"--hang-on-request"}, {"--die-on-request"}};
    for (const auto& c : cases) {
        offer({c.misbehaviour, "text/uri-list=file:///tmp/x", "text/plain=t", "text/rtf=r", "image/png=p",
               "image/tiff=t"});
        QElapsedTimer timer;
        timer.start();
        pasteboard.types();
        EXPECT_TRUE(pasteboard.fileURLs().isEmpty());
        EXPECT_FALSE(pasteboard.string());
        EXPECT_FALSE(pasteboard.data(PasteboardType::rtf));
        EXPECT_FALSE(pasteboard.data(PasteboardType::png));
        EXPECT_FALSE(pasteboard.data(PasteboardType::tiff));
        const qint64 elapsed = timer.elapsed();
        EXPECT_LT(elapsed, 7000) << c.misbehaviour;
        std::printf("%s: reads gave up after %lld ms\n", c.misbehaviour, elapsed);
    }
    // The next content is read normally again.
    offer({"text/plain=fine"});
    EXPECT_EQ(pasteboard.string(), QStringLiteral("fine"));
}

TEST_F(X11PasteboardTest, OtherApplicationsReadEveryRepresentationWeWrite)
{
    pasteboard.writeObjects(PasteboardSamples::everyRepresentation());
    const QList<QByteArray> targets = readByOthers(QStringLiteral("TARGETS")).split('\n');
    for (const char* target : {"UTF8_STRING", "text/plain", "text/plain;charset=utf-8", "text/rtf", "text/html",
                               "image/png", "image/tiff"})
        EXPECT_TRUE(targets.contains(target)) << target;
    EXPECT_EQ(readByOthers(QStringLiteral("UTF8_STRING")), PasteboardSamples::text.toUtf8());
    EXPECT_EQ(readByOthers(QStringLiteral("text/plain;charset=utf-8")), PasteboardSamples::text.toUtf8());
    EXPECT_EQ(readByOthers(QStringLiteral("text/rtf")), PasteboardSamples::rtf);
    EXPECT_EQ(readByOthers(QStringLiteral("text/html")), PasteboardSamples::html);
    EXPECT_EQ(readByOthers(QStringLiteral("image/png")), PasteboardSamples::png);
    EXPECT_EQ(readByOthers(QStringLiteral("image/tiff")), PasteboardSamples::tiff);

    pasteboard.writeObjects(QList<QUrl>{QUrl::fromLocalFile("/tmp/a b"), QUrl::fromLocalFile("/tmp/c")});
    EXPECT_EQ(readByOthers(QStringLiteral("text/uri-list")).trimmed(), QByteArray("file:///tmp/a%20b\r\nfile:///tmp/c"));
    EXPECT_EQ(readByOthers(QStringLiteral("x-special/gnome-copied-files")),
              QByteArray("copy\nfile:///tmp/a%20b\nfile:///tmp/c"));
}

} // namespace
