#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Request = CommandLine::Request;

// The running side confirms a request before the teller returns, so the
// signal has usually come already.
bool received(QSignalSpy& requests)
{
    return !requests.isEmpty() || requests.wait(3000);
}

TEST(SingleInstanceTest, SecondClaimHandsItsRequestToTheFirst)
{
    QTemporaryDir store;
    SingleInstance first(store.path());
    ASSERT_TRUE(first.claim());
    QSignalSpy requests(&first, &SingleInstance::requested);

    for (const Request request : {Request::panel, Request::settings, Request::quit}) {
        SingleInstance second(store.path());
        EXPECT_FALSE(second.claim(request));
        ASSERT_TRUE(received(requests));
        EXPECT_EQ(requests.takeFirst().at(0).value<Request>(), request);
    }
}

TEST(SingleInstanceTest, TellingReachesOnlyARunningPaxlet)
{
    QTemporaryDir store;
    SingleInstance nobody(store.path());
    EXPECT_FALSE(nobody.tell(Request::quit)) << "nothing runs on the store yet";

    SingleInstance running(store.path());
    ASSERT_TRUE(running.claim());
    QSignalSpy requests(&running, &SingleInstance::requested);
    EXPECT_TRUE(nobody.tell(Request::settings));
    ASSERT_TRUE(received(requests));
    EXPECT_EQ(requests.takeFirst().at(0).value<Request>(), Request::settings);
}

// A launch while the running Paxlet quits: that one takes no requests any
// more but still holds the lock; the launch waits for it to end and records
// in its place, and answers the launches after it.
TEST(SingleInstanceTest, ALaunchDuringQuittingWaitsAndTakesOver)
{
    QTemporaryDir store;
    auto quitting = std::make_unique<SingleInstance>(store.path());
    ASSERT_TRUE(quitting->claim());
    quitting->stopAnswering();
    QTimer::singleShot(300, [&] { quitting.reset(); });

    SingleInstance next(store.path());
    EXPECT_TRUE(next.claim());
    EXPECT_FALSE(quitting);

    QSignalSpy requests(&next, &SingleInstance::requested);
    SingleInstance later(store.path());
    EXPECT_FALSE(later.claim(Request::settings));
    ASSERT_TRUE(received(requests));
    EXPECT_EQ(requests.takeFirst().at(0).value<Request>(), Request::settings);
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
        QSignalSpy shown(&first, &SingleInstance::requested);
        SingleInstance second(store.path());
        EXPECT_FALSE(second.claim());
        EXPECT_TRUE(received(shown));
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

// Whatever the umask lets others read, the lock file, also one replacing a
// stale lock, is the user's alone.
TEST(SingleInstanceTest, LockFileIsReadableByTheUserAlone)
{
    QTemporaryDir store;
    const QString lock = QDir(store.path()).filePath(QStringLiteral("Paxlet.lock"));
    auto modeOf = [&] {
        struct stat info {};
        return ::lstat(QFile::encodeName(lock).constData(), &info) == 0 ? info.st_mode & 0777 : 0u;
    };
    const mode_t umask = ::umask(022);
    {
        SingleInstance first(store.path());
        ASSERT_TRUE(first.claim());
        EXPECT_EQ(modeOf(), 0600u);
    }
    // A lock left by a process that is gone.
    QFile stale(lock);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("999999999\npaxlet\n\n");
    stale.close();
    ASSERT_TRUE(stale.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    SingleInstance next(store.path());
    EXPECT_TRUE(next.claim());
    EXPECT_EQ(modeOf(), 0600u);
    ::umask(umask);
}

} // namespace
