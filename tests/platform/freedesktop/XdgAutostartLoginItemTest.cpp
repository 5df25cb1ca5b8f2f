#include "XdgAutostartLoginItem.h"

#include "DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QByteArray entryFile()
{
    QFile file(XdgAutostartLoginItem::entryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(XdgAutostartLoginItem, RegisteringWritesAnEntryAndUnregisteringRemovesIt)
{
    XdgAutostartLoginItem item(QStringLiteral("/usr/bin/paxlet"));
    EXPECT_FALSE(item.isEnabled());

    EXPECT_EQ(item.setEnabled(true), std::nullopt);
    EXPECT_TRUE(item.isEnabled());
    const std::optional<DesktopEntry> entry = DesktopEntry::parse(entryFile(), QStringLiteral("paxlet"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, QStringLiteral("Paxlet"));
    EXPECT_EQ(entry->exec, QStringLiteral("\"/usr/bin/paxlet\""));

    EXPECT_EQ(item.setEnabled(false), std::nullopt);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(QFileInfo::exists(XdgAutostartLoginItem::entryPath()));
    EXPECT_EQ(item.setEnabled(false), std::nullopt) << "unregistering twice is no error";
}

TEST(XdgAutostartLoginItem, HiddenEntryCountsAsNotRegistered)
{
    XdgAutostartLoginItem item(QStringLiteral("/usr/bin/paxlet"));
    ASSERT_EQ(item.setEnabled(true), std::nullopt);
    QFile file(XdgAutostartLoginItem::entryPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("Hidden=true\n");
    file.close();
    EXPECT_FALSE(item.isEnabled());
}

TEST(XdgAutostartLoginItem, ProgramPathIsQuotedSoThatItStaysOneArgumentOnOneLine)
{
    const QByteArray entry = XdgAutostartLoginItem::entry(QStringLiteral("/opt/my apps/$HOME\"x\\y%z\nHidden=true"));
    EXPECT_EQ(entry.count('\n'), 5) << "the line break is escaped, not written";
    EXPECT_TRUE(entry.contains("Exec=\"/opt/my apps/\\\\$HOME\\\\\"x\\\\\\\\y%%z\\nHidden=true\"\n")) << entry.constData();
}

TEST(XdgAutostartLoginItem, RefusalIsReportedAsText)
{
    const QString folder = QFileInfo(XdgAutostartLoginItem::entryPath()).path();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();

    XdgAutostartLoginItem item(QStringLiteral("/usr/bin/paxlet"));
    const std::optional<QString> refusal = item.setEnabled(true);
    ASSERT_TRUE(refusal);
    EXPECT_FALSE(refusal->isEmpty());
    EXPECT_FALSE(item.isEnabled());
}

} // namespace
