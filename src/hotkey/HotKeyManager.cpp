#include "HotKeyManager.h"

#include "HotKeyService.h"
#include "SystemLog.h"

HotKeyManager::HotKeyManager(HotKeyService* service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
}

void HotKeyManager::setService(HotKeyService* service)
{
    m_service = service;
    m_registered = false;
}

void HotKeyManager::registerShortcut(const Shortcut& shortcut)
{
    installHandlerIfNeeded();
    unregisterCurrent();
    m_current = shortcut;
    if (!m_service)
        return;
    const int status = m_service->registerHotKey(shortcut.key, shortcut.modifiers);
    m_registered = status == 0;
    // Where the desktop holds the key for Paxlet by design, nothing failed.
    if (!m_registered && !m_service->manualBinding(shortcut.key, shortcut.modifiers)) {
        SystemLog::write(QStringLiteral("Paxlet: Tastenkürzel ") + shortcut.display
                         + QStringLiteral(" konnte nicht registriert werden (") + QString::number(status)
                         + QStringLiteral(")"));
    }
}

std::optional<ManualKeyBinding> HotKeyManager::manualBinding(const Shortcut& shortcut) const
{
    return m_service ? m_service->manualBinding(shortcut.key, shortcut.modifiers) : std::nullopt;
}

std::optional<QString> HotKeyManager::enterManualBinding(const Shortcut& shortcut)
{
    if (!m_service)
        return QStringLiteral("Paxlet kann in dieser Sitzung kein Tastenkürzel eintragen.");
    return m_service->enterManualBinding(shortcut.key, shortcut.modifiers);
}

void HotKeyManager::suspend()
{
    unregisterCurrent();
}

void HotKeyManager::resume()
{
    if (m_current)
        registerShortcut(*m_current);
}

void HotKeyManager::installHandlerIfNeeded()
{
    if (m_handler || !m_service)
        return;
    m_handler = connect(m_service, &HotKeyService::pressed, this, &HotKeyManager::handlePress);
}

void HotKeyManager::unregisterCurrent()
{
    if (!m_registered)
        return;
    m_service->unregisterHotKey();
    m_registered = false;
}

void HotKeyManager::handlePress()
{
    // The trigger toggles the panel; it never runs inside the delivery of
    // the key event itself.
    if (onTrigger)
        QMetaObject::invokeMethod(this, [trigger = onTrigger] { trigger(); }, Qt::QueuedConnection);
}
