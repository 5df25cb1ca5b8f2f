#include "PortalKeyboardSynth.h"

#include "EvdevKeyEvents.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <utility>

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString objectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString remoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

constexpr uint keyboardDevice = 1;
constexpr uint cancelledByUser = 1;
constexpr uint persistUntilRevoked = 2;
const QString restoreTokenKey = QStringLiteral("restore_token");

// Errors that say the bus has no RemoteDesktop portal at all.
bool meansMissing(const QString& error)
{
    static const QStringList names{QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                   QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                   QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                   QStringLiteral("org.freedesktop.DBus.Error.UnknownObject")};
    return names.contains(error);
}

} // namespace

PortalKeyboardSynth::PortalKeyboardSynth(const XkbKeymap& keymap, QDBusConnection bus, const QString& tokenFolder,
                                         Limits limits, QObject* parent)
    : QObject(parent), m_keymap(keymap), m_bus(std::move(bus)), m_tokens(tokenFolder), m_limits(limits)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (m_state == State::asking)
            setState(State::failed);
    });
    if (m_tokens.holds(QLatin1String(tokenName)))
        requestAccess();
}

void PortalKeyboardSynth::postKey(QKeyCombination keys, bool down)
{
    if (m_state != State::ready)
        return;
    for (const EvdevKeyEvents::KeyEvent& event : EvdevKeyEvents::events(m_keymap, keys, down)) {
        if (event.pressed)
            m_pressed.insert(event.code);
        else if (!m_pressed.remove(event.code))
            continue;
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, objectPath, remoteDesktop, QStringLiteral("NotifyKeyboardKeycode"));
        call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariantMap() << int(event.code)
             << uint(event.pressed ? 1 : 0);
        // In order on the one connection; the answers tell nothing to act on.
        m_bus.send(call);
    }
}

void PortalKeyboardSynth::requestAccess()
{
    if (m_state == State::idle || m_state == State::failed)
        createSession();
}

void PortalKeyboardSynth::askAgain()
{
    if (canAskAgain())
        createSession();
}

void PortalKeyboardSynth::createSession()
{
    setState(State::asking);
    m_restoreToken = QString::fromUtf8(m_tokens.load(QLatin1String(tokenName)).value_or(QByteArray()));
    const QString token = QStringLiteral("paxlet_session_%1").arg(++m_handles);
    request(QStringLiteral("CreateSession"), {}, {{QStringLiteral("session_handle_token"), token}}, m_limits.reply,
            [this](const QVariantMap& results) {
                m_session = results.value(QStringLiteral("session_handle")).toString();
                if (m_session.isEmpty()) {
                    setState(State::failed);
                    return;
                }
                m_bus.connect(service, m_session, sessionInterface, QStringLiteral("Closed"), this,
                              SLOT(onSessionClosed()));
                selectDevices();
            });
}

void PortalKeyboardSynth::selectDevices()
{
    QVariantMap options{{QStringLiteral("types"), keyboardDevice},
                        {QStringLiteral("persist_mode"), persistUntilRevoked}};
    if (!m_restoreToken.isEmpty())
        options.insert(restoreTokenKey, m_restoreToken);
    request(QStringLiteral("SelectDevices"), {QVariant::fromValue(QDBusObjectPath(m_session))}, options,
            m_limits.reply, [this](const QVariantMap&) { start(); });
}

void PortalKeyboardSynth::start()
{
    request(QStringLiteral("Start"), {QVariant::fromValue(QDBusObjectPath(m_session)), QString()}, {},
            m_limits.answer, [this](const QVariantMap& results) {
                const uint devices = results.value(QStringLiteral("devices")).toUInt();
                // Each restored session hands out the token for the next.
                const QString token = results.value(restoreTokenKey).toString();
                if ((devices & keyboardDevice) && !token.isEmpty())
                    m_tokens.store(QLatin1String(tokenName), token.toUtf8());
                setState((devices & keyboardDevice) ? State::ready : State::refused);
            });
}

void PortalKeyboardSynth::request(const QString& method, QVariantList arguments, QVariantMap options,
                                  std::chrono::milliseconds limit, Step next)
{
    const QString token = QStringLiteral("paxlet_%1").arg(++m_handles);
    options.insert(QStringLiteral("handle_token"), token);
    // The Request's path is known before the call, so its Response cannot
    // come before we listen.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));
    m_next = std::move(next);
    m_timeout.start(limit);

    QDBusMessage call = QDBusMessage::createMethodCall(service, objectPath, remoteDesktop, method);
    arguments.append(options);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, int(m_limits.reply.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalKeyboardSynth::onReply);
}

void PortalKeyboardSynth::listen(const QString& requestPath)
{
    if (!m_requestPath.isEmpty()) {
        m_bus.disconnect(service, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                         SLOT(onResponse(uint, QVariantMap)));
    }
    m_requestPath = requestPath;
    m_bus.connect(service, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                  SLOT(onResponse(uint, QVariantMap)));
}

void PortalKeyboardSynth::onReply(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    if (m_state != State::asking)
        return;
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
        setState(meansMissing(reply.error().name()) ? State::missing : State::failed);
        return;
    }
    // Portals older than handle tokens answer with a path of their own.
    if (reply.value().path() != m_requestPath)
        listen(reply.value().path());
}

void PortalKeyboardSynth::onResponse(uint response, const QVariantMap& results)
{
    if (m_state != State::asking || message().path() != m_requestPath)
        return;
    m_timeout.stop();
    if (response != 0) {
        setState(response == cancelledByUser ? State::refused : State::failed);
        return;
    }
    const Step next = std::exchange(m_next, {});
    if (next)
        next(results);
}

void PortalKeyboardSynth::onSessionClosed()
{
    if (m_state == State::ready && message().path() == m_session)
        setState(State::idle);
}

void PortalKeyboardSynth::setState(State state)
{
    if (state != State::asking)
        m_timeout.stop();
    // A refusal leaves no consent to restore: the next session asks. A
    // failure keeps the token for the next try.
    if (state == State::refused)
        m_tokens.remove(QLatin1String(tokenName));
    if (state != State::ready && state != State::asking) {
        m_session.clear();
        m_pressed.clear();
    }
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

QString PortalKeyboardSynth::unavailableReason() const
{
    switch (m_state) {
    case State::idle:
        return QStringLiteral("GNOME fragt beim ersten direkten Einfügen einmal, ob Paxlet Tasten an andere "
                              "Programme senden darf (Fernsteuerung); Paxlet merkt sich deine Antwort auch über "
                              "einen Neustart hinaus. Bis du zustimmst, landet der Eintrag nur in der "
                              "Zwischenablage.");
    case State::asking:
        if (!m_restoreToken.isEmpty())
            return QStringLiteral("Paxlet stellt die Fernsteuerung mit deiner gemerkten Zustimmung wieder her.");
        return QStringLiteral("GNOME fragt gerade, ob Paxlet Tasten an andere Programme senden darf.");
    case State::ready:
        return {};
    case State::refused:
        return QStringLiteral("Du hast Paxlet nicht erlaubt, Tasten an andere Programme zu senden. Einträge landen "
                              "nur in der Zwischenablage; mit „Erneut fragen“ fragt GNOME noch einmal.");
    case State::missing:
        return QStringLiteral("Diese Sitzung bietet kein Fernsteuerungs-Portal (xdg-desktop-portal mit "
                              "RemoteDesktop, unter GNOME aus xdg-desktop-portal-gnome). Einträge landen nur in "
                              "der Zwischenablage.");
    case State::failed:
        return QStringLiteral("Das Fernsteuerungs-Portal hat nicht oder mit einem Fehler geantwortet. Einträge "
                              "landen nur in der Zwischenablage; beim nächsten Einfügen oder mit „Erneut fragen“ "
                              "fragt Paxlet erneut.");
    }
    return {};
}
