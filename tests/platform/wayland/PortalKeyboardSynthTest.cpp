#include "PortalKeyboardSynth.h"
#include "XkbKeymap.h"
#include "support/PrivateSessionBus.h"
#include "support/SpinUntil.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

// The RemoteDesktop portal on the test's bus, as far as Paxlet uses it:
// each call answers with its Request's path and, unless told to stay
// silent, that Request's Response; Start answers as the user would. A
// session selected with a restore token it handed out starts without asking
// and uses the token up; a session that persists hands out a new one.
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
    QList<uint> persistModes;
    QList<Key> keys;
    int asked = 0;             // how often the user was asked
    QStringList restoreTokens; // handed out, not used yet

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
        persistModes.append(options.value(QStringLiteral("persist_mode")).toUInt());
        restored = restoreTokens.removeAll(options.value(QStringLiteral("restore_token")).toString()) > 0;
        return respond(options, 0, {});
    }

    QDBusObjectPath Start(const QDBusObjectPath& session, const QString&, const QVariantMap& options)
    {
        calls.append(QStringLiteral("Start ") + session.path());
        if (restored)
            return respond(options, 0, {{QStringLiteral("devices"), 1u}, {QStringLiteral("restore_token"), newToken()}});
        ++asked;
        if (startSilent)
            return requestPath(options);
        QVariantMap results{{QStringLiteral("devices"), startDevices}};
        if (startResponse == 0 && persistModes.value(persistModes.size() - 1) == 2)
            results.insert(QStringLiteral("restore_token"), newToken());
        return respond(options, startResponse, results);
    }

    void NotifyKeyboardKeycode(const QDBusObjectPath& session, const QVariantMap&, int keycode, uint state)
    {
        keys.append({session.path(), keycode, state});
    }

public:
    QString sessionPath;

private:
    QString newToken()
    {
        restoreTokens.append(QStringLiteral("token-%1").arg(++m_handedOut));
        return restoreTokens.last();
    }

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
    bool restored = false; // the session being set up had a valid token
    int m_handedOut = 0;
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
            synth = std::make_unique<PortalKeyboardSynth>(keymap, clientSide, tokenFolder.path(),
                                                          PortalKeyboardSynth::Limits{std::chrono::milliseconds(2000),
                                                                                      std::chrono::milliseconds(500)});
        }
        return *synth;
    }

    // Asks and waits for the answer.
    State ask()
    {
        keyboard().requestAccess();
        return answer();
    }

    State answer()
    {
        spinUntil([this] { return keyboard().state() != State::asking; }, 5000);
        return keyboard().state();
    }

    // Paxlet ends and starts again: the new run answers from what the last
    // one kept.
    State restart()
    {
        synth.reset();
        return answer();
    }

    QFile tokenFile() const
    {
        return QFile(QDir(tokenFolder.path()).filePath(QLatin1String(PortalKeyboardSynth::tokenName) + ".key"));
    }

    void paste()
    {
        keyboard().postKey(Qt::ControlModifier | Qt::Key_V, true);
        keyboard().postKey(Qt::ControlModifier | Qt::Key_V, false);
    }

    PrivateSessionBus bus;
    QTemporaryDir tokenFolder;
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

// The consent outlives the run: the first run asks and keeps the portal's
// token, readable by the user alone; the next run's session starts at once
// without asking; where the portal refuses the token, it asks again.
TEST_F(PortalKeyboardSynthTest, KeepsTheConsentForTheNextRun)
{
    offerPortal();
    EXPECT_EQ(keyboard().state(), State::idle) << "nothing to restore: the first paste asks";
    ASSERT_EQ(ask(), State::ready);
    EXPECT_EQ(portal->asked, 1);
    EXPECT_EQ(portal->persistModes, QList<uint>{2});
    ASSERT_TRUE(tokenFile().exists());
    EXPECT_EQ(tokenFile().permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());

    EXPECT_EQ(restart(), State::ready);
    EXPECT_EQ(portal->asked, 1) << "restored without asking";
    EXPECT_EQ(portal->calls.size(), 6);
    paste();
    EXPECT_TRUE(spinUntil([&] { return !portal->keys.isEmpty(); }, 3000));

    portal->restoreTokens.clear();
    EXPECT_EQ(restart(), State::ready);
    EXPECT_EQ(portal->asked, 2) << "a refused token asks again";
    EXPECT_EQ(restart(), State::ready);
    EXPECT_EQ(portal->asked, 2);
}

// A refusal is not kept: the next run asks nothing until the first paste,
// and "Erneut fragen" asks at once, in the same run.
TEST_F(PortalKeyboardSynthTest, AfterARefusalAsksAgainOnRequest)
{
    offerPortal();
    ASSERT_EQ(ask(), State::ready);
    portal->restoreTokens.clear();
    portal->startResponse = 1;
    EXPECT_EQ(restart(), State::refused);
    EXPECT_FALSE(tokenFile().exists());
    EXPECT_TRUE(keyboard().canAskAgain());

    portal->startResponse = 0;
    keyboard().requestAccess();
    EXPECT_EQ(keyboard().state(), State::refused) << "a paste does not ask again";
    keyboard().askAgain();
    EXPECT_EQ(answer(), State::ready);
    EXPECT_FALSE(keyboard().canAskAgain());
    EXPECT_EQ(portal->asked, 3);

    portal->restoreTokens.clear();
    portal->startResponse = 1;
    EXPECT_EQ(restart(), State::refused);
    EXPECT_EQ(restart(), State::idle) << "nothing kept after the refusal";
    EXPECT_EQ(portal->asked, 4);
}

} // namespace

#include "PortalKeyboardSynthTest.moc"
