#include "DBusNotifier.h"
#include "SystemLog.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

// A notification service on the test's bus, recording what it is sent.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Sent {
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QVariantMap hints;
    };
    QList<Sent> sent;

public slots:
    uint Notify(const QString& appName, uint, const QString& icon, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap& hints, int)
    {
        sent.append({appName, icon, summary, body, hints});
        emit received();
        return uint(sent.size());
    }

signals:
    void received();
};

namespace {

class DBusNotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        SystemLog::setSink([this](const QString& line) { logLines.append(line); });
    }

    void TearDown() override { SystemLog::setSink({}); }

    PrivateSessionBus bus;
    QStringList logLines;
    DBusNotifier notifier;
};

TEST_F(DBusNotifierTest, SendsSummaryAndBodyUnderPaxletsNameAndEntry)
{
    FakeNotifications service;
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("notifications"));
    ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.Notifications")));
    QSignalSpy received(&service, &FakeNotifications::received);

    notifier.notify(QStringLiteral("Verlauf kann nicht gesichert werden"), QStringLiteral("Kein Platz."));
    ASSERT_TRUE(received.wait(5000));
    ASSERT_EQ(service.sent.size(), 1);
    EXPECT_EQ(service.sent[0].appName, QStringLiteral("Paxlet"));
    EXPECT_EQ(service.sent[0].icon, QStringLiteral("org.paxlet.Paxlet"));
    EXPECT_EQ(service.sent[0].summary, QStringLiteral("Verlauf kann nicht gesichert werden"));
    EXPECT_EQ(service.sent[0].body, QStringLiteral("Kein Platz."));
    EXPECT_EQ(service.sent[0].hints.value(QStringLiteral("desktop-entry")).toString(),
              QStringLiteral("org.paxlet.Paxlet"));
    EXPECT_TRUE(logLines.isEmpty());
}

TEST_F(DBusNotifierTest, WithoutAServiceSaysSoOnceAndNeverTheText)
{
    notifier.notify(QStringLiteral("Erste"), QStringLiteral("geheim"));
    notifier.notify(QStringLiteral("Zweite"), QStringLiteral("geheim"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !logLines.isEmpty(); }, 5000));
    QTest::qWait(200);
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines[0].startsWith(QStringLiteral("Paxlet: Keine Benachrichtigung möglich")));
    EXPECT_FALSE(logLines[0].contains(QStringLiteral("geheim")));
}

} // namespace

#include "DBusNotifierTest.moc"
