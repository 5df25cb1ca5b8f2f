#include "DragProvider.h"

#include "ClipItem.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<ClipItem> clip(ClipKind kind, const std::optional<QString>& text)
{
    ClipItem::Content content;
    content.kind = kind;
    content.text = text;
    return std::make_unique<ClipItem>(content);
}

std::unique_ptr<QMimeData> drag(const ClipItem& item)
{
    return std::unique_ptr<QMimeData>(DragProvider::provider(item));
}

// Only the text, as a plain string.
void expectTextOnly(const QMimeData& data, const QString& text)
{
    EXPECT_EQ(data.formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(data.text(), text);
}

TEST(DragProviderTest, LinkOffersTheUrlAndItsText)
{
    const QString address = QStringLiteral("https://example.org/a?b=1");
    const auto data = drag(*clip(ClipKind::link, address));
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl(address)});
    EXPECT_EQ(data->text(), address);
}

struct FallbackCase {
    const char* name;
    ClipKind kind;
    std::optional<QString> text;
    QString expectedText;
};

void PrintTo(const FallbackCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextFallbackTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(TextFallbackTest, OffersOnlyTheText)
{
    const FallbackCase& c = GetParam();
    expectTextOnly(*drag(*clip(c.kind, c.text)), c.expectedText);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TextFallbackTest,
    ::testing::Values(
        FallbackCase{"Text", ClipKind::text, QStringLiteral("Hallo Welt"), QStringLiteral("Hallo Welt")},
        FallbackCase{"TextWithoutText", ClipKind::text, std::nullopt, QString()},
        FallbackCase{"Color", ClipKind::color, QStringLiteral("#0A84FF"), QStringLiteral("#0A84FF")},
        FallbackCase{"LinkThatDoesNotParse", ClipKind::link, QStringLiteral("http://exa mple.org"),
                     QStringLiteral("http://exa mple.org")},
        FallbackCase{"LinkWithoutScheme", ClipKind::link, QStringLiteral("example.org"), QStringLiteral("example.org")},
        FallbackCase{"LinkWithoutText", ClipKind::link, std::nullopt, QString()},
        FallbackCase{"ImageWithoutData", ClipKind::image, QStringLiteral("Bild"), QStringLiteral("Bild")},
        FallbackCase{"FileWithoutPaths", ClipKind::file, QString(), QString()}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

TEST(DragProviderTest, UnknownKindCountsAsText)
{
    const auto item = clip(ClipKind::text, QStringLiteral("x"));
    item->setKindRaw(QStringLiteral("sticker"));
    expectTextOnly(*drag(*item), QStringLiteral("x"));
}

// A formatted text dropped into a rich editor keeps its formatting.
TEST(DragProviderTest, TextOffersItsRichFormsBesideThePlainText)
{
    const auto item = clip(ClipKind::text, QStringLiteral("fett"));
    item->setRtfData(QByteArray("{\\rtf1 {\\b fett}}"));
    item->setHtmlData(QByteArray("<b>fett</b>"));
    const auto data = drag(*item);
    EXPECT_EQ(data->text(), QStringLiteral("fett"));
    EXPECT_EQ(data->data(QStringLiteral("text/html")), QByteArray("<b>fett</b>"));
    EXPECT_EQ(data->data(QStringLiteral("text/rtf")), QByteArray("{\\rtf1 {\\b fett}}"));
}

TEST(DragProviderTest, ImageOffersTheStoredPngBytesUnchanged)
{
    const QByteArray bytes("\x89PNG\r\n\x1a\n not decoded here", 27);
    const auto item = clip(ClipKind::image, std::nullopt);
    item->setImageData(bytes);
    const auto data = drag(*item);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("image/png")});
    EXPECT_EQ(data->data(QStringLiteral("image/png")), bytes);
}

class FileDragTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString createFile(const QString& name) const
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    static std::unique_ptr<ClipItem> fileClip(const QStringList& paths)
    {
        auto item = clip(ClipKind::file, paths.join(u'\n'));
        item->setFilePaths(paths);
        return item;
    }

    QTemporaryDir folder;
};

TEST_F(FileDragTest, OffersOnlyTheFirstFile)
{
    const QStringList paths{createFile(QStringLiteral("a.txt")), createFile(QStringLiteral("b.txt")),
                            createFile(QStringLiteral("c.txt"))};
    const auto data = drag(*fileClip(paths));
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/uri-list")});
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(paths.first())});
}

TEST_F(FileDragTest, UnreadableFirstFileOffersTheJoinedPaths)
{
    const QStringList paths{folder.filePath(QStringLiteral("gone.txt")), createFile(QStringLiteral("b.txt"))};
    expectTextOnly(*drag(*fileClip(paths)), paths.join(u'\n'));
}

TEST_F(FileDragTest, RelativePathOffersTheText)
{
    expectTextOnly(*drag(*fileClip({QStringLiteral("relative.txt")})), QStringLiteral("relative.txt"));
}

} // namespace
