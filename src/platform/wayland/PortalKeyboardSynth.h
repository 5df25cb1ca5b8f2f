#pragma once

#include "KeyFileVault.h"
#include "KeyboardSynth.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVariantMap>

#include <chrono>
#include <functional>

class QDBusPendingCallWatcher;
class XkbKeymap;

// Key events through the desktop's RemoteDesktop portal
// (org.freedesktop.portal.RemoteDesktop; GNOME offers it), as Linux key
// codes (EvdevKeyEvents). The portal asks the user whether Paxlet may type
// keys, for the portal session Paxlet keeps open while it runs:
// requestAccess() starts that, and until the user has agreed no key is
// typed. The consent is kept: the portal hands out a restore token for the
// session (persist mode 2, "until revoked"), kept in a file of its own
// readable by the user alone, and with that token the next run's session
// starts silently at once. The portal asks again only where it refuses the
// token. After a refusal askAgain() asks anew. Every call to the portal is
// asynchronous and each step has a time limit: the main thread never waits
// for the portal or for the user.
// The portal's keyboard is one of its own: it releases only keys it
// pressed (GNOME refuses the others), so a modifier the user still holds
// stays held.
class PortalKeyboardSynth : public QObject, public QDBusContext, public KeyboardSynth {
    Q_OBJECT

public:
    enum class State {
        idle,    // not asked yet, or the last session ended
        asking,  // a session is being set up; the user may be asked
        ready,   // keys are typed
        refused, // the user said no, or allowed no keyboard
        missing, // no RemoteDesktop portal on the bus
        failed,  // the portal failed or did not answer in time
    };

    struct Limits {
        std::chrono::milliseconds reply{10000};  // for a step the user has no part in
        std::chrono::milliseconds answer{180000}; // for the user's answer
    };

    // The file the restore token is kept in, in `tokenFolder`.
    static constexpr const char* tokenName = "remote-desktop-token";

    // `keymap` is the seat's, kept up to date by its owner. Restores the
    // session kept in `tokenFolder`, where there is one.
    PortalKeyboardSynth(const XkbKeymap& keymap, QDBusConnection bus, const QString& tokenFolder, Limits limits,
                        QObject* parent = nullptr);
    PortalKeyboardSynth(const XkbKeymap& keymap, QDBusConnection bus, const QString& tokenFolder,
                        QObject* parent = nullptr)
        : PortalKeyboardSynth(keymap, std::move(bus), tokenFolder, Limits{}, parent)
    {
    }

    State state() const { return m_state; }

    bool isAvailable() override { return m_state == State::ready; }
    void postKey(QKeyCombination keys, bool down) override;
    // Asks unless the user was asked in this run already (or is being asked)
    // or there is no portal; after a failure, asks again.
    void requestAccess() override;
    // After a refusal or a failure.
    bool canAskAgain() const override { return m_state == State::refused || m_state == State::failed; }
    void askAgain() override;
    QString unavailableReason() const override;

signals:
    void stateChanged(State state);

private slots:
    void onResponse(uint response, const QVariantMap& results);
    void onSessionClosed();

private:
    using Step = std::function<void(const QVariantMap& results)>;

    // Calls `method` with `arguments` and the options `options` plus a
    // handle token; `next` runs with the results of its Request's Response.
    void request(const QString& method, QVariantList arguments, QVariantMap options, std::chrono::milliseconds limit,
                 Step next);
    void listen(const QString& requestPath);
    void onReply(QDBusPendingCallWatcher* call);
    void createSession();
    void selectDevices();
    void start();
    void setState(State state);

    const XkbKeymap& m_keymap;
    QDBusConnection m_bus;
    KeyFileVault m_tokens;
    QString m_restoreToken; // handed to the session being set up
    Limits m_limits;
    State m_state = State::idle;
    QString m_session;     // the portal session's object path
    QString m_requestPath; // the Request whose Response is awaited
    QSet<uint32_t> m_pressed; // key codes pressed through the session
    Step m_next;
    QTimer m_timeout;
    int m_handles = 0;
};
