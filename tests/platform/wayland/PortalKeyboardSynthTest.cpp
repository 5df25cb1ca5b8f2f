#include "PortalKeyboardSynth.h"
#include "XkbKeymap.h"
#include "support/PrivateSessionBus.h"
#include "support/SpinUntil.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

// The RemoteDesktop portal on the test's bus, as far as Paxlet uses it:
// each call answers with its Request's path and, unless told to stay
// silent, that Request's Response; Start answers as the user would.
class FakeRemoteDesktop : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.RemoteDesktop")

public:
    struct Key {
        QString session;
        int code;
        uint state;
    };

    explicit FakeRemoteDesktop(QDBusConnection bus) : m_bus(std::move(bus)) {}

    uint startResponse = 0;  // the user's answer: 0 allowed, 1 cancelled, 2 failed
    uint startDevices = 1;   // the devices the user allowed
    bool startSilent = false; // the user never answers
    QStringList calls;
    QList<uint> selectedTypes;
    QList<Key> keys;

    void closeSession() { send(sessionPath, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"), {}); }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options)
    {
        calls.append(QStringLiteral("CreateSession"));
        sessionPath = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                          .arg(sender(), options.value(QStringLiteral("session_handle_token")).toString());
        return respond(options, 0, {{QStringLiteral("session_handle"), sessionPath}});
    }

    QDBusObjectPath SelectDevices(const QDBusObjectPath& session, const QVariantMap& options)
    {
        calls.append(QStringLiteral("SelectDevices ") + session.path());
        selectedTypes.append(options.value(QStringLiteral("types")).toUInt());
        return respond(options, 0, {});
    }

    QDBusObjectPath Start(const QDBusObjectPath& session, const QString&, const QVariantMap& options)
    {
        calls.append(QStringLiteral("Start ") + session.path());
        if (startSilent)
            return requestPath(options);
        return respond(options, startResponse, {{QStringLiteral("devices"), startDevices}});
    }

    void NotifyKeyboardKeycode(const QDBusObjectPath& session, const QVariantMap&, int keycode, uint state)
    {
        keys.append({session.path(), keycode, state});
    }

public:
    QString sessionPath;

private:
    QString sender() const
    {
        QString name = message().service().mid(1);
        return name.replace(u'.', u'_');
    }

    QDBusObjectPath requestPath(const QVariantMap& options) const
    {
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                   .arg(sender(), options.value(QStringLiteral("handle_token")).toString()));
    }

    QDBusObjectPath respond(const QVariantMap& options, uint response, const QVariantMap& results)
    {
        const QDBusObjectPath path = requestPath(options);
        // After the call's answer, as a portal does.
        QTimer::singleShot(10, this, [this, path, response, results] {
            send(path.path(), QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                 {response, results});
        });
        return path;
    }

    void send(const QString& path, const QString& interface, const QString& name, const QVariantList& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
        signal.setArguments(arguments);
        m_bus.send(signal);
    }

    QDBusConnection m_bus;
};

namespace {

using State = PortalKeyboardSynth::State;

class PortalKeyboardSynthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        serviceSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("portal"));
        clientSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("paxlet"));
        portal = std::make_unique<FakeRemoteDesktop>(serviceSide);
    }

    void TearDown() override
    {
        synth.reset();
        portal.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("paxlet"));
    }

    void offerPortal()
    {
        serviceSide.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal.get(),
                                   QDBusConnection::ExportAllSlots);
        ASSERT_TRUE(serviceSide.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    PortalKeyboardSynth& keyboard()
    {
        if (!synth) {
            synth = std::make_unique<PortalKeyboardSynth>(keymap, clientSide,
                                                          PortalKeyboardSynth::Limits{std::chrono::milliseconds(2000),
                                                                                      std::chrono::milliseconds(500)});
        }
        return *synth;
    }

    // Asks and waits for the answer.
    State ask()
    {
        keyboard().requestAccess();
        spinUntil([this] { return keyboard().state() != State::asking; }, 5000);
        return keyboard().state();
    }

    void paste()
    {
        keyboard().postKey(Qt::ControlModifier | Qt::Key_V, true);
        keyboard().postKey(Qt::ControlModifier | Qt::Key_V, false);
    }

    PrivateSessionBus bus;
    QDBusConnection serviceSide{QString()};
    QDBusConnection clientSide{QString()};
    std::unique_ptr<FakeRemoteDesktop> portal;
    const XkbKeymap keymap = XkbKeymap::compile("us", "dvorak");
    std::unique_ptr<PortalKeyboardSynth> synth;
};

// Allowed: a session with a keyboard, and Ctrl+V typed on the key that
// types v on the seat's layout, the modifier as a key, all in order.
TEST_F(PortalKeyboardSynthTest, TypesThroughTheSessionTheUserAllowed)
{
    offerPortal();
    EXPECT_FALSE(keyboard().isAvailable());
    EXPECT_FALSE(keyboard().unavailableReason().isEmpty());
    ASSERT_EQ(ask(), State::ready);
    EXPECT_TRUE(keyboard().isAvailable());
    EXPECT_TRUE(keyboard().unavailableReason().isEmpty());
    ASSERT_EQ(portal->calls.size(), 3);
    EXPECT_EQ(portal->calls.at(1), QStringLiteral("SelectDevices ") + portal->sessionPath);
    EXPECT_EQ(portal->calls.at(2), QStringLiteral("Start ") + portal->sessionPath);
    EXPECT_EQ(portal->selectedTypes, QList<uint>{1});

    paste();
    const QList<QPair<int, uint>> expected{{KEY_LEFTCTRL, 1}, {KEY_DOT, 1}, {KEY_DOT, 0}, {KEY_LEFTCTRL, 0}};
    ASSERT_TRUE(spinUntil([&] { return portal->keys.size() >= expected.size(); }, 3000));
    QTest::qWait(100);
    QList<QPair<int, uint>> sent;
    for (const FakeRemoteDesktop::Key& key : portal->keys) {
        EXPECT_EQ(key.session, portal->sessionPath);
        sent.append({key.code, key.state});
    }
    // v is on the place of the period key with Dvorak; only keys the
    // session pressed are released.
    EXPECT_EQ(sent, expected);

    // Asked once: asking again while the session runs asks nothing.
    keyboard().requestAccess();
    QTest::qWait(100);
    EXPECT_EQ(portal->calls.size(), 3);
}

// Whatever keeps the keyboard from Paxlet, no key is typed and the paste
// pane has something to say; only a failure is asked again.
TEST_F(PortalKeyboardSynthTest, WithoutTheUsersKeyboardTypesNothingAndSaysWhy)
{
    const struct {
        const char* name;
        bool portal;
        uint response;
        uint devices;
        bool silent;
        State state;
        bool asksAgain;
    } cases[] = {
        {"the user cancels", true, 1, 1, false, State::refused, false},
        {"the user allows no keyboard", true, 0, 0, false, State::refused, false},
        {"the portal fails", true, 2, 1, false, State::failed, true},
        {"the user never answers", true, 0, 1, true, State::failed, true},
        {"no portal", false, 0, 1, false, State::missing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.portal)
            offerPortal();
        portal->startResponse = c.response;
        portal->startDevices = c.devices;
        portal->startSilent = c.silent;
        EXPECT_EQ(ask(), c.state);
        EXPECT_FALSE(keyboard().isAvailable());
        EXPECT_FALSE(keyboard().unavailableReason().isEmpty());
        paste();
        QTest::qWait(100);
        EXPECT_TRUE(portal->keys.isEmpty());

        const qsizetype calls = portal->calls.size();
        keyboard().requestAccess();
        EXPECT_EQ(keyboard().state() == State::asking, c.asksAgain);
        spinUntil([this] { return keyboard().state() != State::asking; }, 5000);
        EXPECT_EQ(portal->calls.size() > calls, c.asksAgain);
    }
}

// The portal ends the session (the user stopped the remote control): no
// more keys, and the next paste asks anew.
TEST_F(PortalKeyboardSynthTest, AClosedSessionIsAskedForAgain)
{
    offerPortal();
    ASSERT_EQ(ask(), State::ready);
    portal->closeSession();
    ASSERT_TRUE(spinUntil([this] { return keyboard().state() == State::idle; }, 3000));
    paste();
    QTest::qWait(100);
    EXPECT_TRUE(portal->keys.isEmpty());
    EXPECT_EQ(ask(), State::ready);
    EXPECT_EQ(portal->calls.size(), 6);
}

} // namespace

#include "PortalKeyboardSynthTest.moc"
