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

// GTK programs end the lines of text/plain in CRLF and those of UTF8_STRING
// in LF; the same text from any program is the same clip.
TEST_F(SystemPasteboardTest, TextPrefersUtf8StringAndReadsPlainTextAsLines)
{
    const struct {
        const char* name;
        QList<QPair<QString, QByteArray>> offered;
        QString text;
    } cases[] = {
        {"GTK editor", {{"text/plain;charset=utf-8", "a\r\nb\r\n"}, {"UTF8_STRING", "a\nb\n"}}, "a\nb\n"},
        {"text/plain alone", {{"text/plain", "eins\r\nzwei"}}, "eins\nzwei"},
        {"explicit charset alone", {{"text/plain;charset=utf-8", "x\r\n\r\ny"}}, "x\n\ny"},
        {"a lone CR stays", {{"text/plain", "a\rb"}}, "a\rb"},
        {"UTF8_STRING keeps what it carries", {{"UTF8_STRING", "r\r\nn"}}, "r\r\nn"},
    };
    for (const auto& c : cases) {
        offer(c.offered);
        EXPECT_EQ(pasteboard.string(), c.text) << c.name;
    }
}

TEST_F(SystemPasteboardTest, HtmlIsReadAsOffered)
{
    const QByteArray page = "<html><body><h1>Titel</h1><b>fett</b></body></html>";
    offer({{"text/plain", "Titel fett"}, {"text/html", page}});
    EXPECT_EQ(pasteboard.data(PasteboardType::html), page);
    offer({{"text/plain", "plain"}});
    EXPECT_FALSE(pasteboard.data(PasteboardType::html));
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

TEST_F(SystemPasteboardTest, FileUrlsComeFromTheUriListOrTheFileManagersCopyList)
{
    const QList<QUrl> two{QUrl::fromLocalFile(QStringLiteral("/tmp/a")), QUrl::fromLocalFile(QStringLiteral("/tmp/b"))};
    const struct {
        const char* name;
        QList<QPair<QString, QByteArray>> offered;
        QList<QUrl> files;
    } cases[] = {
        {"text only", {{"text/plain", "/tmp/x"}}, {}},
        {"uri list", {{"text/uri-list", "file:///tmp/a\r\nhttps://example.com/\r\nfile:///tmp/b\r\n"}}, two},
        {"PCManFM: list ended by NUL", {{"text/uri-list", QByteArray("file:///tmp/a\r\nfile:///tmp/b\0", 29)}}, two},
        {"copy list alone", {{"x-special/gnome-copied-files", "copy\nfile:///tmp/a\nfile:///tmp/b"}}, two},
        {"cut list alone", {{"x-special/gnome-copied-files", "cut\nfile:///tmp/a\nfile:///tmp/b\n"}}, two},
        {"uri list wins", {{"text/uri-list", "file:///tmp/a\n"}, {"x-special/gnome-copied-files", "copy\nfile:///tmp/b"}},
         {two.first()}},
        {"copy list without its action", {{"x-special/gnome-copied-files", "file:///tmp/a\nfile:///tmp/b"}}, {}},
    };
    for (const auto& c : cases) {
        offer(c.offered);
        EXPECT_EQ(pasteboard.fileURLs(), c.files) << c.name;
    }
}

TEST_F(SystemPasteboardTest, WritesOfferEveryRepresentation)
{
    pasteboard.writeObjects(PasteboardSamples::everyRepresentation());
    EXPECT_EQ(clipboard->text(), PasteboardSamples::text);
    EXPECT_EQ(written("text/plain;charset=utf-8"), PasteboardSamples::text.toUtf8());
    EXPECT_EQ(written("text/rtf"), PasteboardSamples::rtf);
    EXPECT_EQ(written("text/html"), PasteboardSamples::html);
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
