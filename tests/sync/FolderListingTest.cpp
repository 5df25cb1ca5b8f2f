// A sync folder anyone can fill with names: listing it costs a bounded
// time, names are filtered before they are decoded, and where the file
// system reports every change the folder is not listed on a short timer.
#include "DeviceFolder.h"
#include "FolderHandle.h"
#include "FolderWatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

TEST(FolderListingTest, JunkNamesCostABoundedListingAndDevicesAreStillFound)
{
    QTemporaryDir container;
    const QString device = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(QDir(container.path()).mkdir(device));
    for (int i = 0; i < 300; ++i)
        QFile(container.filePath(QStringLiteral("junk-%1").arg(i))).open(QIODevice::WriteOnly);
    const FolderHandle folder = FolderHandle::openPath(container.path());
    EXPECT_EQ(DeviceFolder::deviceIds(folder), QStringList{device});

    bool complete = true;
    const QStringList some = folder.names([](std::string_view) { return true; }, 50, &complete);
    EXPECT_FALSE(complete);
    EXPECT_LE(some.size(), 50);
    EXPECT_GE(some.size(), 40);
    const QStringList all = folder.names([](std::string_view name) { return name.size() == 36; }, 1000, &complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(all, QStringList{device});
}

TEST(FolderListingTest, LocalFileSystemsReportEveryChangeNetworkAndPseudoOnesDoNot)
{
    if (QDir(QStringLiteral("/dev/shm")).exists())
        EXPECT_TRUE(FolderWatch::reportsEveryChange(QStringLiteral("/dev/shm"))); // tmpfs
    EXPECT_FALSE(FolderWatch::reportsEveryChange(QStringLiteral("/proc")));
    EXPECT_FALSE(FolderWatch::reportsEveryChange(QStringLiteral("/no/such/folder")));
}

} // namespace
