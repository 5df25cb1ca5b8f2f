#include "SystemPasteboard.h"

#include "support/PasteboardSamples.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// The in-process clipboard of the offscreen platform stands in for another
// application: offer() publishes contents as a foreign owner would.
class SystemPasteboardTest : public ::testing::Test {
protected:
    void SetUp() override { clipboard->clear(); }

    void offer(const QList<QPair<QString, QByteArray>>& formats)
    {
        auto* data = new QMimeData;
        for (const auto& [format, bytes] : formats)
            data->setData(format, bytes);
        clipboard->setMimeData(data);
    }

    QByteArray written(const QString& format) { return clipboard->mimeData()->data(format); }

    QClipboard* clipboard = QGuiApplication::clipboard();
    SystemPasteboard pasteboard{clipboard};
};

TEST_F(SystemPasteboardTest, EveryChangeCountsOnceAndOwnWritesAreVisibleAtOnce)
{
    const qint64 start = pasteboard.changeCount();
    offer({{"text/plain", "a"}});
    EXPECT_EQ(pasteboard.changeCount(), start + 1);
    pasteboard.setString(QStringLiteral("b"));
    EXPECT_EQ(pasteboard.changeCount(), start + 2);
    pasteboard.writeObjects(PasteboardSamples::everyRepresentation());
    EXPECT_EQ(pasteboard.changeCount(), start + 3);
    pasteboard.writeObjects(QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/x"))});
    EXPECT_EQ(pasteboard.changeCount(), start + 4);
    pasteboard.clearContents();
    EXPECT_EQ(pasteboard.changeCount(), start + 5);
    EXPECT_TRUE(pasteboard.types().isEmpty());
    // Selection (middle-click) changes are not clipboard changes.
    clipboard->setText(QStringLiteral("selected"), QClipboard::Selection);
    EXPECT_EQ(pasteboard.changeCount(), start + 5);
}

TEST_F(SystemPasteboardTest, TypesLeaveOutProtocolTargetsAndReportThePasswordHintAsConcealed)
{
    offer({{"TARGETS", "x"}, {"TIMESTAMP", "x"}, {"MULTIPLE", "x"}, {"SAVE_TARGETS", "x"},
           {"text/plain", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}});
    EXPECT_EQ(pasteboard.types(), (QStringList{"text/plain", "x-kde-passwordManagerHint",
                                              PasteboardMarker::concealed}));

    offer({{"text/plain", "hunter2"}, {PasteboardMarker::concealed, ""}, {"x-kde-passwordManagerHint", "x"}});
    EXPECT_EQ(pasteboard.types().count(PasteboardMarker::concealed), 1);

    offer({{"text/plain", "open"}, {PasteboardMarker::transient, ""}});
    EXPECT_EQ(pasteboard.types(), (QStringList{"text/plain", PasteboardMarker::transient}));
}

TEST_F(SystemPasteboardTest, StringIsDecodedAsUtf8AndPrefersTheExplicitCharset)
{
    offer({{"text/plain", "plain"}, {"text/plain;charset=utf-8", "gr\xc3\xbc\xc3\x9f"}});
    EXPECT_EQ(pasteboard.string(), QStringLiteral("grüß"));

    offer({{"text/plain", "ok \xff\xfe end"}});
    const std::optional<QString> broken = pasteboard.string();
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->startsWith(QStringLiteral("ok ")));
    EXPECT_TRUE(broken->contains(QChar::ReplacementCharacter));

    offer({{"image/png", "x"}});
    EXPECT_FALSE(pasteboard.string());
    EXPECT_FALSE(pasteboard.data(PasteboardType::tiff));
}

TEST_F(SystemPasteboardTest, RtfIsReadUnderEachOfItsNames)
{
    for (const char* format : {"text/rtf", "text/richtext", "application/rtf"}) {
        offer({{"text/plain", "t"}, {QString::fromLatin1(format), "{\\rtf1 t}"}});
        EXPECT_EQ(pasteboard.data(PasteboardType::rtf), QByteArray("{\\rtf1 t}")) << format;
    }
    offer({{"text/rtf", "first"}, {"application/rtf", "second"}});
    EXPECT_EQ(pasteboard.data(PasteboardType::rtf), QByteArray("first"));
}

TEST_F(SystemPasteboardTest, FileUrlsComeFromTheUriList)
{
    offer({{"text/plain", "/tmp/x"}});
    EXPECT_TRUE(pasteboard.fileURLs().isEmpty());
    offer({{"text/uri-list", "file:///tmp/x\r\nhttps://example.com/\r\n"}});
    EXPECT_EQ(pasteboard.fileURLs(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/x"))});
}

TEST_F(SystemPasteboardTest, WritesOfferEveryRepresentation)
{
    pasteboard.writeObjects(PasteboardSamples::everyRepresentation());
    EXPECT_EQ(clipboard->text(), PasteboardSamples::text);
    EXPECT_EQ(written("text/plain;charset=utf-8"), PasteboardSamples::text.toUtf8());
    EXPECT_EQ(written("text/rtf"), PasteboardSamples::rtf);
    EXPECT_EQ(written("image/png"), PasteboardSamples::png);
    EXPECT_EQ(written("image/tiff"), PasteboardSamples::tiff);
    EXPECT_EQ(pasteboard.string(), PasteboardSamples::text);

    const QList<QUrl> files{QUrl::fromLocalFile(QStringLiteral("/tmp/a b")), QUrl::fromLocalFile(QStringLiteral("/tmp/c"))};
    pasteboard.writeObjects(files);
    EXPECT_EQ(clipboard->mimeData()->urls(), files);
    EXPECT_EQ(written("x-special/gnome-copied-files"), QByteArray("copy\nfile:///tmp/a%20b\nfile:///tmp/c"));
    EXPECT_EQ(pasteboard.fileURLs(), files);
    EXPECT_FALSE(pasteboard.string());

    pasteboard.setString(QStringLiteral("only text"));
    EXPECT_EQ(pasteboard.types(), (QStringList{"text/plain", "text/plain;charset=utf-8"}));
}

} // namespace
