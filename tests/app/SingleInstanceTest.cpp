#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(SingleInstanceTest, SecondClaimOnSameStoreAsksFirstToShowPanel)
{
    QTemporaryDir store;
    SingleInstance first(store.path());
    ASSERT_TRUE(first.claim());
    QSignalSpy shown(&first, &SingleInstance::showRequested);

    SingleInstance second(store.path());
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(shown.wait(3000));
    EXPECT_EQ(shown.count(), 1);
}

TEST(SingleInstanceTest, DifferentStoresDoNotBlockEachOther)
{
    QTemporaryDir a;
    QTemporaryDir b;
    SingleInstance first(a.path());
    SingleInstance second(b.path());
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(second.claim());
}

// The lock lives in the store's own folder. Without a runtime folder the
// socket goes to a folder of the temporary folder made for the user alone;
// one that others may enter is not used.
TEST(SingleInstanceTest, LockInTheStoreFolderSocketOnlyInAPrivateFolder)
{
    QTemporaryDir store;
    QTemporaryDir temp;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temp.path().toUtf8());
    const QString folder = temp.filePath(QStringLiteral("paxlet-%1").arg(::getuid()));
    {
        SingleInstance first(store.path());
        ASSERT_TRUE(first.claim());
        EXPECT_TRUE(QFileInfo::exists(QDir(store.path()).filePath(QStringLiteral("Paxlet.lock"))));
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        QSignalSpy shown(&first, &SingleInstance::showRequested);
        SingleInstance second(store.path());
        EXPECT_FALSE(second.claim());
        EXPECT_TRUE(shown.wait(3000));
    }

    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    QTemporaryDir otherStore;
    SingleInstance third(otherStore.path());
    EXPECT_TRUE(third.claim());
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());

    qputenv("XDG_RUNTIME_DIR", runtime);
    if (tmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
}
