#include "KGlobalAccelHotKeyService.h"
#include "support/CompiledKeyboardLayout.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

// Plasma's global shortcut service on the test's bus, as far as Paxlet uses
// it: actions are registered, given keys (keys another action holds are left
// out of the answer) and announce presses from their component's object.
class FakeGlobalAccel : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KGlobalAccel")

public:
    QList<QStringList> registered;
    QList<QList<int>> assignments; // the keys of each setShortcut call
    QList<int> heldElsewhere;

public slots:
    void doRegister(const QStringList& actionId) { registered.append(actionId); }

    QList<int> setShortcut(const QStringList&, const QList<int>& keys, uint)
    {
        assignments.append(keys);
        QList<int> given;
        for (const int key : keys) {
            if (!heldElsewhere.contains(key))
                given.append(key);
        }
        return given;
    }

    QDBusObjectPath getComponent(const QString& component)
    {
        return QDBusObjectPath(QStringLiteral("/component/") + QString(component).replace(u'.', u'_'));
    }
};

class FakeGlobalAccelComponent : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kglobalaccel.Component")

signals:
    void globalShortcutPressed(const QString& componentUnique, const QString& actionUnique, qlonglong timestamp);
};

namespace {

const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);

class KGlobalAccelHotKeyServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        serviceSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("kglobalaccel"));
        clientSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("paxlet"));
    }

    void TearDown() override
    {
        hotKeys.reset();
        serviceThread.quit();
        serviceThread.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("kglobalaccel"));
        QDBusConnection::disconnectFromBus(QStringLiteral("paxlet"));
    }

    // The service answers calls on a thread of its own, as another process
    // would, while Paxlet's calls wait on this one; presses are sent from
    // this thread.
    void startService()
    {
        accel.moveToThread(&serviceThread);
        serviceThread.start();
        QMetaObject::invokeMethod(
            &accel,
            [this] {
                serviceSide.registerObject(QStringLiteral("/kglobalaccel"), &accel, QDBusConnection::ExportAllSlots);
            },
            Qt::BlockingQueuedConnection);
        const QString componentPath = accel.getComponent(KGlobalAccelHotKeyService::actionId().first()).path();
        serviceSide.registerObject(componentPath, &component, QDBusConnection::ExportAllSignals);
        ASSERT_TRUE(serviceSide.registerService(QStringLiteral("org.kde.kglobalaccel")));
    }

    KGlobalAccelHotKeyService& service()
    {
        if (!hotKeys)
            hotKeys = std::make_unique<KGlobalAccelHotKeyService>(layout, clientSide);
        return *hotKeys;
    }

    PrivateSessionBus bus;
    QThread serviceThread;
    QDBusConnection serviceSide{QString()};
    QDBusConnection clientSide{QString()};
    FakeGlobalAccel accel;
    FakeGlobalAccelComponent component;
    CompiledKeyboardLayout layout{"us"};
    std::unique_ptr<KGlobalAccelHotKeyService> hotKeys;
};

TEST_F(KGlobalAccelHotKeyServiceTest, RegistersTheKeysAndAnnouncesOnlyItsOwnPresses)
{
    startService();
    ASSERT_EQ(service().registerHotKey(KeyPosition{QStringLiteral("AB04")}, Qt::ControlModifier | Qt::AltModifier), 0);
    ASSERT_EQ(accel.registered.size(), 1);
    EXPECT_EQ(accel.registered.first(), KGlobalAccelHotKeyService::actionId());
    ASSERT_EQ(accel.assignments.size(), 1);
    EXPECT_EQ(accel.assignments.first(), QList<int>{ctrlAlt | Qt::Key_V});

    QSignalSpy pressed(&service(), &HotKeyService::pressed);
    const QString ours = KGlobalAccelHotKeyService::actionId().first();
    emit component.globalShortcutPressed(ours, QStringLiteral("another-action"), 1);
    emit component.globalShortcutPressed(ours, KGlobalAccelHotKeyService::actionId().at(1), 2);
    ASSERT_TRUE(pressed.wait(2000));
    QTest::qWait(100);
    EXPECT_EQ(pressed.count(), 1);

    // Given back: no keys for the action, and presses no longer count.
    service().unregisterHotKey();
    EXPECT_EQ(accel.assignments.last(), QList<int>());
    emit component.globalShortcutPressed(ours, KGlobalAccelHotKeyService::actionId().at(1), 3);
    QTest::qWait(200);
    EXPECT_EQ(pressed.count(), 1);
}

// The service takes keys by what they type: the place of V types K on
// Dvorak, so the keys follow the layout; a switch that keeps the character
// asks nothing.
TEST_F(KGlobalAccelHotKeyServiceTest, KeysFollowTheCharacterOnTheKeyPlace)
{
    startService();
    ASSERT_EQ(service().registerHotKey(KeyPosition{QStringLiteral("AB04")}, Qt::ControlModifier | Qt::AltModifier), 0);
    layout.use("us", "dvorak");
    EXPECT_EQ(accel.assignments.last(), QList<int>{ctrlAlt | Qt::Key_K});
    const qsizetype calls = accel.assignments.size();
    layout.use("us", "dvorak");
    EXPECT_EQ(accel.assignments.size(), calls);
    layout.use("de");
    EXPECT_EQ(accel.assignments.last(), QList<int>{ctrlAlt | Qt::Key_V});

    // Ö on German: the character's upper case.
    ASSERT_EQ(service().registerHotKey(KeyPosition{QStringLiteral("AC10")}, Qt::ControlModifier | Qt::AltModifier), 0);
    EXPECT_EQ(accel.assignments.last(), QList<int>{ctrlAlt | Qt::Key_Odiaeresis});
}

TEST_F(KGlobalAccelHotKeyServiceTest, FailuresAreReportedAndLeaveNothingHeld)
{
    // No service on the bus.
    EXPECT_FALSE(KGlobalAccelHotKeyService::available(clientSide));
    EXPECT_EQ(service().registerHotKey(KeyPosition{QStringLiteral("AB04")}, Qt::ControlModifier),
              KGlobalAccelHotKeyService::unreachable);

    startService();
    EXPECT_TRUE(KGlobalAccelHotKeyService::available(clientSide));
    // Another action holds the keys.
    accel.heldElsewhere = {ctrlAlt | Qt::Key_V};
    EXPECT_EQ(service().registerHotKey(KeyPosition{QStringLiteral("AB04")}, Qt::ControlModifier | Qt::AltModifier),
              KGlobalAccelHotKeyService::refused);
    EXPECT_EQ(accel.assignments.last(), QList<int>());
    // A key that types no character cannot be named to the service.
    EXPECT_EQ(service().registerHotKey(KeyPosition{QStringLiteral("FK01")}, Qt::ControlModifier),
              KGlobalAccelHotKeyService::noCharacter);
}

} // namespace

#include "KGlobalAccelHotKeyServiceTest.moc"
