#include "KWinFrontmostAppLookup.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

// KWin's scripting service on the test's bus, as far as Paxlet uses it: it
// loads a script from a file under a plugin name (refused while one of that
// name is loaded), unloads by name and starts what is loaded.
class FakeKWinScripting : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")

public:
    QStringList calls;
    QByteArray script;
    QFile::Permissions permissions;
    QString loadedFile;
    bool refuse = false;

public slots:
    int loadScript(const QString& file, const QString& plugin)
    {
        calls.append(QStringLiteral("load ") + plugin);
        QFile source(file);
        if (refuse || !source.open(QIODevice::ReadOnly))
            return -1;
        loadedFile = file;
        script = source.readAll();
        permissions = source.permissions();
        return 7;
    }
    bool unloadScript(const QString& plugin)
    {
        calls.append(QStringLiteral("unload ") + plugin);
        return true;
    }
    void start() { calls.append(QStringLiteral("start")); }
};

namespace {

class KWinFrontmostAppLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        kwinSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("kwin"));
        strangerSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("stranger"));
        paxletSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("paxlet"));
    }

    void TearDown() override
    {
        lookup.reset();
        for (const char* name : {"kwin", "stranger", "paxlet"})
            QDBusConnection::disconnectFromBus(QLatin1String(name));
    }

    void startKWin()
    {
        kwinSide.registerObject(QStringLiteral("/Scripting"), &scripting, QDBusConnection::ExportAllSlots);
        ASSERT_TRUE(kwinSide.registerService(QStringLiteral("org.kde.KWin")));
    }

    // Started once loaded, as KWin starts it; calls run on this thread's
    // event loop, which the lookup never blocks.
    void startLookup()
    {
        lookup = std::make_unique<KWinFrontmostAppLookup>(paxletSide);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scripting.calls.contains(QStringLiteral("start")); }, 3000));
    }

    // What the script's callDBus does, from `caller`'s connection.
    void report(QDBusConnection& caller, const QStringList& fields)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(paxletSide.baseService(), KWinFrontmostAppLookup::objectPath,
                                                           QStringLiteral("org.paxlet.ActiveWindow"),
                                                           QStringLiteral("activated"));
        for (const QString& field : fields)
            call << field;
        const QDBusPendingCall pending = caller.asyncCall(call, 3000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 3000));
    }

    std::optional<QString> frontmostId() { return lookup->frontmostApplication().value_or(RunningApp()).bundleID; }

    PrivateSessionBus bus;
    QDBusConnection kwinSide{QString()};
    QDBusConnection strangerSide{QString()};
    QDBusConnection paxletSide{QString()};
    FakeKWinScripting scripting;
    std::unique_ptr<KWinFrontmostAppLookup> lookup;
};

TEST_F(KWinFrontmostAppLookupTest, LoadsItsScriptAndAnswersFromKWinsReports)
{
    startKWin();
    EXPECT_TRUE(KWinFrontmostAppLookup::available(paxletSide));
    startLookup();
    // A script a crashed run left behind goes first.
    const QString plugin = KWinFrontmostAppLookup::pluginName;
    EXPECT_EQ(scripting.calls,
              (QStringList{QStringLiteral("unload ") + plugin, QStringLiteral("load ") + plugin, QStringLiteral("start")}));
    EXPECT_EQ(scripting.permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(scripting.script.contains('"' + paxletSide.baseService().toUtf8() + '"'));
    EXPECT_TRUE(scripting.script.contains("callDBus("));
    EXPECT_EQ(lookup->frontmostApplication(), std::nullopt);

    report(kwinSide, {QStringLiteral("org.example.Editor"), QStringLiteral("editor"), QStringLiteral("editor"),
                      QStringLiteral("42")});
    EXPECT_EQ(frontmostId(), QStringLiteral("org.example.Editor"));
    // An X11 window without a desktop file name goes by its class.
    report(kwinSide, {QString(), QStringLiteral("Xterm-Like"), QStringLiteral("xterm-like"), QStringLiteral("43")});
    EXPECT_EQ(frontmostId(), QStringLiteral("Xterm-Like"));
    // No active window.
    report(kwinSide, {QString(), QString(), QString(), QString()});
    EXPECT_EQ(lookup->frontmostApplication(), std::nullopt);

    // Unloaded and the file gone when the lookup ends.
    const QString file = scripting.loadedFile;
    lookup.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return scripting.calls.last() == QStringLiteral("unload ") + plugin; }, 3000));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(KWinFrontmostAppLookupTest, ReportsFromOthersOrBeyondBoundsAreNotBelieved)
{
    startKWin();
    startLookup();
    report(kwinSide, {QStringLiteral("org.example.Editor"), QString(), QString(), QStringLiteral("42")});

    // Another program on the bus cannot name the application in front.
    report(strangerSide, {QStringLiteral("org.example.Bank"), QString(), QString(), QString()});
    EXPECT_EQ(frontmostId(), QStringLiteral("org.example.Editor"));
    report(strangerSide, {QString(), QString(), QString(), QString()});
    EXPECT_EQ(frontmostId(), QStringLiteral("org.example.Editor"));

    // A window names itself: a class too long to be one is none, a process
    // that is no number is none.
    report(kwinSide, {QString(5000, u'x'), QStringLiteral("Real-Class"), QString(), QStringLiteral("12abc")});
    EXPECT_EQ(frontmostId(), QStringLiteral("Real-Class"));
    report(kwinSide, {QString(5000, u'x'), QString(300, u'y'), QString(), QStringLiteral("99999999999999")});
    EXPECT_EQ(lookup->frontmostApplication(), std::nullopt);
}

TEST_F(KWinFrontmostAppLookupTest, WithoutKWinOrItsConsentNothingIsKnown)
{
    EXPECT_FALSE(KWinFrontmostAppLookup::available(paxletSide));
    lookup = std::make_unique<KWinFrontmostAppLookup>(paxletSide);
    QTest::qWait(100);
    EXPECT_EQ(lookup->frontmostApplication(), std::nullopt);
    lookup.reset();

    scripting.refuse = true;
    startKWin();
    startLookup();
    EXPECT_EQ(lookup->frontmostApplication(), std::nullopt);
}

} // namespace

#include "KWinFrontmostAppLookupTest.moc"
