#include "KGlobalAccelHotKeyService.h"

#include "KeyboardLayout.h"
#include "SystemLog.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QList>

namespace {

const QString service = QStringLiteral("org.kde.kglobalaccel");
const QString path = QStringLiteral("/kglobalaccel");
const QString interface = QStringLiteral("org.kde.KGlobalAccel");
const QString componentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
const QString component = QStringLiteral(PAXLET_APP_ID);
const QString action = QStringLiteral("show-panel");

// setShortcut's flags: the keys are in use now, and are ours to give, not
// the ones Plasma's settings may remember for the action.
constexpr uint setPresent = 2;
constexpr uint noAutoloading = 4;

} // namespace

KGlobalAccelHotKeyService::KGlobalAccelHotKeyService(KeyboardLayout& layout, const QDBusConnection& bus,
                                                     QObject* parent)
    : HotKeyService(parent)
    , m_layout(layout)
    , m_bus(bus)
{
    connect(&m_layout, &KeyboardLayout::changed, this, &KGlobalAccelHotKeyService::takeAgain);
}

KGlobalAccelHotKeyService::~KGlobalAccelHotKeyService()
{
    unregisterHotKey();
}

bool KGlobalAccelHotKeyService::available(const QDBusConnection& bus)
{
    const QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon)
        return false;
    const QDBusReply<bool> running = daemon->isServiceRegistered(service);
    if (running.isValid() && running.value())
        return true;
    const QDBusReply<QStringList> startable = daemon->activatableServiceNames();
    return startable.isValid() && startable.value().contains(service);
}

QStringList KGlobalAccelHotKeyService::actionId()
{
    return {component, action, QStringLiteral("Paxlet"), QStringLiteral("Ablage öffnen")};
}

int KGlobalAccelHotKeyService::registerHotKey(const KeyPosition& key, Qt::KeyboardModifiers modifiers)
{
    unregisterHotKey();
    const Combination combination{key, modifiers};
    const std::optional<QKeyCombination> keys = keysFor(combination);
    if (!keys)
        return noCharacter;
    const int status = take(*keys);
    if (status == 0)
        m_combination = combination;
    return status;
}

void KGlobalAccelHotKeyService::unregisterHotKey()
{
    m_combination.reset();
    giveBack();
}

// The service names keys as Qt does: a character key by its upper case.
std::optional<QKeyCombination> KGlobalAccelHotKeyService::keysFor(const Combination& combination) const
{
    const QString character = m_layout.character(combination.key).toUpper();
    if (character.size() != 1)
        return std::nullopt;
    return QKeyCombination(combination.modifiers, Qt::Key(character.at(0).unicode()));
}

int KGlobalAccelHotKeyService::take(QKeyCombination keys)
{
    QDBusMessage registration = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("doRegister"));
    registration << actionId();
    if (m_bus.call(registration, QDBus::Block, callTimeoutMs).type() == QDBusMessage::ErrorMessage)
        return unreachable;
    if (!listen())
        return unreachable;
    QDBusMessage assignment = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("setShortcut"));
    assignment << actionId() << QVariant::fromValue(QList<int>{keys.toCombined()}) << (setPresent | noAutoloading);
    const QDBusReply<QList<int>> assigned = m_bus.call(assignment, QDBus::Block, callTimeoutMs);
    if (!assigned.isValid())
        return unreachable;
    m_held = keys;
    // The service keeps the action but leaves out keys another action holds.
    if (!assigned.value().contains(keys.toCombined())) {
        giveBack();
        return refused;
    }
    return 0;
}

void KGlobalAccelHotKeyService::giveBack()
{
    if (!m_held)
        return;
    m_held.reset();
    QDBusMessage assignment = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("setShortcut"));
    assignment << actionId() << QVariant::fromValue(QList<int>()) << (setPresent | noAutoloading);
    m_bus.call(assignment, QDBus::Block, callTimeoutMs);
}

// A layout switch can put another character on the key place.
void KGlobalAccelHotKeyService::takeAgain()
{
    if (!m_combination)
        return;
    const std::optional<QKeyCombination> keys = keysFor(*m_combination);
    if (keys && keys == m_held)
        return;
    giveBack();
    const int status = keys ? take(*keys) : noCharacter;
    if (status != 0) {
        SystemLog::write(QStringLiteral("Paxlet: Tastenkürzel nach dem Tastaturwechsel nicht wieder registriert (")
                         + QString::number(status) + u')');
    }
}

// Presses arrive as a signal of the service's object for our component,
// which exists once the action is registered.
bool KGlobalAccelHotKeyService::listen()
{
    if (m_listening)
        return true;
    QDBusMessage request = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("getComponent"));
    request << component;
    const QDBusReply<QDBusObjectPath> object = m_bus.call(request, QDBus::Block, callTimeoutMs);
    if (!object.isValid())
        return false;
    m_listening = m_bus.connect(service, object.value().path(), componentInterface,
                                QStringLiteral("globalShortcutPressed"), this,
                                SLOT(shortcutPressed(QString, QString, qlonglong)));
    return m_listening;
}

void KGlobalAccelHotKeyService::shortcutPressed(const QString& pressedComponent, const QString& pressedAction,
                                                qlonglong)
{
    if (m_combination && pressedComponent == component && pressedAction == action)
        emit pressed();
}
