#include "DBusFileRevealer.h"
#include "support/FakeUrlOpener.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A file manager on the test's bus, recording what it is asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList& uris, const QString&)
    {
        shown.append(uris);
        emit asked();
    }

signals:
    void asked();
};

namespace {

class DBusFileRevealerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Berichte")));
    }

    void serveFileManager()
    {
        QDBusConnection service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("file-manager"));
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    }

    QUrl file(const QString& name) const { return QUrl::fromLocalFile(folder.filePath(name)); }

    PrivateSessionBus bus;
    QTemporaryDir folder;
    FakeFileManager fileManager;
    FakeUrlOpener opener;
    DBusFileRevealer revealer{opener};
};

TEST_F(DBusFileRevealerTest, AsksTheFileManagerToShowAllFilesAtOnce)
{
    serveFileManager();
    QSignalSpy asked(&fileManager, &FakeFileManager::asked);
    revealer.revealFiles({file(QStringLiteral("Berichte/März 1.pdf")), file(QStringLiteral("b#c.txt"))});
    ASSERT_TRUE(asked.wait(5000));
    ASSERT_EQ(fileManager.shown.size(), 1);
    EXPECT_EQ(fileManager.shown[0],
              (QStringList{QString::fromUtf8(file(QStringLiteral("Berichte/März 1.pdf")).toEncoded()),
                           QString::fromUtf8(file(QStringLiteral("b#c.txt")).toEncoded())}));
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(DBusFileRevealerTest, WithoutAFileManagerOpensTheFirstFilesFolder)
{
    revealer.revealFiles({file(QStringLiteral("Berichte/a.pdf")), file(QStringLiteral("b.txt"))});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !opener.opened.isEmpty(); }, 5000));
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0], file(QStringLiteral("Berichte")));
}

TEST_F(DBusFileRevealerTest, NeverOpensAnythingButAFolder)
{
    revealer.revealFiles({file(QStringLiteral("missing/a.sh"))});
    revealer.revealFiles({});
    QTest::qWait(300);
    EXPECT_TRUE(opener.opened.isEmpty());
}

} // namespace

#include "DBusFileRevealerTest.moc"
