#include "UriList.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(UriListTest, KeepsOnlyWellFormedLocalFiles)
{
    const struct {
        QByteArray list;
        QStringList paths;
    } cases[] = {
        {"file:///home/a/one.txt\r\nfile:///home/a/two%20words.txt\r\n",
         {"/home/a/one.txt", "/home/a/two words.txt"}},
        {"# comment\nfile:///tmp/x\n\n", {"/tmp/x"}},
        {"file://localhost/etc/hosts", {"/etc/hosts"}},
        {"https://example.com/a\nfile://server/share/f\nmailto:a@b.c\n", {}},
        {"file:///ok\nnot a uri at all\nfile:relative/path\nfile:///%zz\n:://\nfile:///a b\n", {"/ok"}},
        {QByteArray("file:///nul\0after\n", 17), {}},
        {QByteArray("file:///a\r\nfile:///b\0", 21), {"/a", "/b"}},
        {QByteArray("file:///a\nfile:///b\n\0\0", 22), {"/a", "/b"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        QStringList paths;
        for (const QUrl& url : UriList::localFileURLs(c.list))
            paths.append(url.toLocalFile());
        EXPECT_EQ(paths.join('|').toStdString(), c.paths.join('|').toStdString()) << c.list.constData();
    }
}

TEST(UriListTest, TenThousandFilesKeepTheirOrder)
{
    QByteArray list;
    for (int i = 0; i < 10000; ++i)
        list += "file:///tmp/many/" + QByteArray::number(i) + "\r\n";
    const QList<QUrl> urls = UriList::localFileURLs(list);
    ASSERT_EQ(urls.size(), 10000);
    EXPECT_EQ(urls.first().toLocalFile(), QStringLiteral("/tmp/many/0"));
    EXPECT_EQ(urls.last().toLocalFile(), QStringLiteral("/tmp/many/9999"));
}
