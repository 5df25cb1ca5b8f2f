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

PortalKeyboardSynth::PortalKeyboardSynth(const XkbKeymap& keymap, QDBusConnection bus, Limits limits,
                                         QObject* parent)
    : QObject(parent), m_keymap(keymap), m_bus(std::move(bus)), m_limits(limits)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (m_state == State::asking)
            setState(State::failed);
    });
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
    if (m_state != State::idle && m_state != State::failed)
        return;
    setState(State::asking);
    const QString token = QStringLiteral("paxlet_session_%1").arg(++m_tokens);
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
    request(QStringLiteral("SelectDevices"), {QVariant::fromValue(QDBusObjectPath(m_session))},
            {{QStringLiteral("types"), keyboardDevice}}, m_limits.reply, [this](const QVariantMap&) { start(); });
}

void PortalKeyboardSynth::start()
{
    request(QStringLiteral("Start"), {QVariant::fromValue(QDBusObjectPath(m_session)), QString()}, {},
            m_limits.answer, [this](const QVariantMap& results) {
                const uint devices = results.value(QStringLiteral("devices")).toUInt();
                setState((devices & keyboardDevice) ? State::ready : State::refused);
            });
}

void PortalKeyboardSynth::request(const QString& method, QVariantList arguments, QVariantMap options,
                                  std::chrono::milliseconds limit, Step next)
{
    const QString token = QStringLiteral("paxlet_%1").arg(++m_tokens);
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
                              "Programme senden darf (Fernsteuerung). Bis du zustimmst, landet der Eintrag nur "
                              "in der Zwischenablage.");
    case State::asking:
        return QStringLiteral("GNOME fragt gerade, ob Paxlet Tasten an andere Programme senden darf.");
    case State::ready:
        return {};
    case State::refused:
        return QStringLiteral("Du hast Paxlet nicht erlaubt, Tasten an andere Programme zu senden. Einträge landen "
                              "nur in der Zwischenablage; beim nächsten Start von Paxlet fragt GNOME erneut.");
    case State::missing:
        return QStringLiteral("Diese Sitzung bietet kein Fernsteuerungs-Portal (xdg-desktop-portal mit "
                              "RemoteDesktop, unter GNOME aus xdg-desktop-portal-gnome). Einträge landen nur in "
                              "der Zwischenablage.");
    case State::failed:
        return QStringLiteral("Das Fernsteuerungs-Portal hat nicht oder mit einem Fehler geantwortet. Einträge "
                              "landen nur in der Zwischenablage; beim nächsten Einfügen fragt Paxlet erneut.");
    }
    return {};
}
