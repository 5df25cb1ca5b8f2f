#include "ClipItem.h"
#include "ClipKind.h"
#include "ContentHash.h"
#include "Pinboard.h"

#include "support/StoreFixture.h"

#include <gtest/gtest.h>

TEST(ClipKindTest, RawValuesAndTitlesInDeclarationOrder)
{
    const QStringList raws{"text", "link", "image", "file", "color"};
    const QStringList titles{"Text", "Link", "Bild", "Datei", "Farbe"};
    for (std::size_t i = 0; i < ClipKinds::all.size(); ++i) {
        const ClipKind kind = ClipKinds::all[i];
        EXPECT_EQ(ClipKinds::rawValue(kind), raws[int(i)]);
        EXPECT_EQ(ClipKinds::title(kind), titles[int(i)]);
        EXPECT_EQ(ClipKinds::fromRawValue(raws[int(i)]), kind);
    }
    EXPECT_FALSE(ClipKinds::fromRawValue(QStringLiteral("Text")).has_value());
    EXPECT_FALSE(ClipKinds::fromRawValue(QString()).has_value());
}

TEST(ContentHashTest, HashesKindFollowedByContent)
{
    EXPECT_EQ(ContentHash::compute(QStringLiteral("text"), QByteArrayLiteral("abc")),
              QStringLiteral("079c78de91949fcda96e4e0c8427e71e4dc90fe78da365a3340a247df7053ff8"));
}

TEST(ClipItemTest, UnknownKindCountsAsText)
{
    ClipItem clip(ClipItem::Content{});
    clip.setKindRaw(QStringLiteral("unknown"));
    EXPECT_EQ(clip.kind(), ClipKind::text);
    clip.setKindRaw(QStringLiteral("color"));
    EXPECT_EQ(clip.kind(), ClipKind::color);
}

TEST(ClipItemTest, FileUrlsFollowPathsInOrder)
{
    ClipItem clip(ClipItem::Content{});
    EXPECT_TRUE(clip.fileURLs().isEmpty());
    clip.setFilePaths({QStringLiteral("/tmp/b c.txt"), QStringLiteral("/home/a")});
    const QList<QUrl> urls = clip.fileURLs();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0], QUrl::fromLocalFile(QStringLiteral("/tmp/b c.txt")));
    EXPECT_EQ(urls[1].toLocalFile(), QStringLiteral("/home/a"));
}

TEST(ClipItemTest, MovingBetweenBoardsUpdatesBothItemLists)
{
    auto first = std::make_shared<Pinboard>(QStringLiteral("A"), Pinboard::palette[0]);
    auto second = std::make_shared<Pinboard>(QStringLiteral("B"), Pinboard::palette[1]);
    auto clip = std::make_shared<ClipItem>(ClipItem::Content{});
    clip->setPinboard(first);
    EXPECT_EQ(first->items(), QList<ClipItem*>{clip.get()});
    clip->setPinboard(second);
    EXPECT_TRUE(first->items().isEmpty());
    EXPECT_EQ(second->items(), QList<ClipItem*>{clip.get()});
    clip.reset();
    EXPECT_TRUE(second->items().isEmpty());
}
