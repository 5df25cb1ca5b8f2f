#include "HelpBook.h"

#include "support/FakeUrlOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using HelpBook::Page;

struct RawCase {
    Page page;
    const char* raw;
};

constexpr RawCase rawValues[] = {
    {Page::panel, "panel"},
    {Page::pinboards, "pinboards"},
    {Page::settingsGeneral, "settings-general"},
    {Page::settingsPasting, "settings-pasting"},
    {Page::settingsRules, "settings-rules"},
    {Page::settingsUpdates, "settings-updates"},
    {Page::settingsSync, "settings-sync"},
    {Page::searchingImages, "searching-images"},
};

TEST(HelpBookPageTest, RawValuesInDeclarationOrder)
{
    ASSERT_EQ(std::size(rawValues), HelpBook::pages.size());
    for (std::size_t i = 0; i < HelpBook::pages.size(); ++i) {
        EXPECT_EQ(HelpBook::pages[i], rawValues[i].page);
        EXPECT_EQ(HelpBook::rawValue(rawValues[i].page), QLatin1String(rawValues[i].raw));
        EXPECT_EQ(HelpBook::pageFromRawValue(QLatin1String(rawValues[i].raw)), rawValues[i].page);
    }
}

TEST(HelpBookPageTest, OtherRawValuesNameNoPage)
{
    for (const char* raw : {"sync", "", "Panel", "settings-sync.html", " panel"})
        EXPECT_EQ(HelpBook::pageFromRawValue(QLatin1String(raw)), std::nullopt) << raw;
}

// A book in a temporary folder with the files a test asks for.
class HelpBookUrlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(book.isValid()); }

    void write(const QString& name) const
    {
        QFile file(book.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }

    QUrl fileUrl(const QString& name) const { return QUrl::fromLocalFile(book.filePath(name)); }

    QTemporaryDir book;
};

TEST_F(HelpBookUrlTest, NoPageShowsTheStartPage)
{
    write(QStringLiteral("index.html"));
    EXPECT_EQ(HelpBook::url(std::nullopt, book.path()), fileUrl(QStringLiteral("index.html")));
}

TEST_F(HelpBookUrlTest, PageShowsItsFile)
{
    write(QStringLiteral("index.html"));
    write(QStringLiteral("settings-rules.html"));
    EXPECT_EQ(HelpBook::url(Page::settingsRules, book.path()), fileUrl(QStringLiteral("settings-rules.html")));
}

TEST_F(HelpBookUrlTest, MissingPageFileShowsTheStartPageAtTheAnchor)
{
    write(QStringLiteral("index.html"));
    QUrl expected = fileUrl(QStringLiteral("index.html"));
    expected.setFragment(QStringLiteral("settings-sync"));
    EXPECT_EQ(HelpBook::url(Page::settingsSync, book.path()), expected);
}

TEST_F(HelpBookUrlTest, PageWithoutStartPageStillOpens)
{
    write(QStringLiteral("panel.html"));
    EXPECT_EQ(HelpBook::url(Page::panel, book.path()), fileUrl(QStringLiteral("panel.html")));
}

TEST_F(HelpBookUrlTest, BookWithoutStartPageOpensNothingElse)
{
    EXPECT_EQ(HelpBook::url(std::nullopt, book.path()), std::nullopt);
    EXPECT_EQ(HelpBook::url(Page::panel, book.path()), std::nullopt);
    EXPECT_EQ(HelpBook::url(Page::panel, QString()), std::nullopt);
}

TEST_F(HelpBookUrlTest, FolderNamedLikeThePageIsNoPage)
{
    write(QStringLiteral("index.html"));
    ASSERT_TRUE(QDir(book.path()).mkdir(QStringLiteral("panel.html")));
    EXPECT_EQ(HelpBook::url(Page::panel, book.path())->fragment(), QStringLiteral("panel"));
}

QString read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The book shipped with Paxlet: a file per page carrying its anchor, and a
// start page that carries every anchor for the fallback.
TEST(ShippedHelpBookTest, EveryPageHasItsFileAndAnchor)
{
    const QDir book(HelpBook::folder());
    ASSERT_TRUE(book.exists(QStringLiteral("index.html")));
    const QString index = read(book.filePath(QStringLiteral("index.html")));
    for (const Page page : HelpBook::pages) {
        const QString raw = HelpBook::rawValue(page);
        const QString anchor = QStringLiteral("id=\"%1\"").arg(raw);
        EXPECT_TRUE(read(book.filePath(raw + QStringLiteral(".html"))).contains(anchor)) << raw.toStdString();
        EXPECT_TRUE(index.contains(anchor)) << raw.toStdString();
    }
}

TEST(ShippedHelpBookTest, OpensPagesInTheBrowser)
{
    FakeUrlOpener opener;
    HelpBook::open(Page::settingsRules, opener);
    HelpBook::open(std::nullopt, opener);

    const QDir book(HelpBook::folder());
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl::fromLocalFile(book.filePath(QStringLiteral("settings-rules.html"))),
                                          QUrl::fromLocalFile(book.filePath(QStringLiteral("index.html")))}));
}

} // namespace
