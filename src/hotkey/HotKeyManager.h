#pragma once

#include "HotKeyService.h"
#include "Shortcut.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <optional>

// The one global key combination that summons the panel. It holds at most
// one registration with the desktop's hot-key service and calls onTrigger,
// later on the main thread, each time the combination is pressed.
class HotKeyManager : public QObject {
    Q_OBJECT

public:
    explicit HotKeyManager(HotKeyService* service = nullptr, QObject* parent = nullptr);

    // Set before the first registration; the service must stay alive until
    // it is replaced (a new service holds no registration). Without a
    // service registrations grab nothing, though the shortcut is still
    // remembered.
    void setService(HotKeyService* service);

    // Replaces the registration by one for `shortcut`. A refusal is logged
    // ("Paxlet: Tastenkürzel Strg+Alt+V konnte nicht registriert werden (10)");
    // the shortcut is remembered all the same, so that resume tries again.
    void registerShortcut(const Shortcut& shortcut);

    // Switches the hot key off while the shortcut recorder listens, keeping
    // the remembered shortcut.
    void suspend();
    // Registers the remembered shortcut again, when there is one.
    void resume();

    // The shortcut most recently passed to registerShortcut.
    std::optional<Shortcut> current() const { return m_current; }
    // How the user binds `shortcut` in the desktop's own settings where the
    // service cannot hold it; nothing where it can, or without a service.
    std::optional<ManualKeyBinding> manualBinding(const Shortcut& shortcut) const;
    // Enters `shortcut` in the desktop's settings where its manual binding
    // names a place; a German explanation when nothing was entered.
    // The entry then follows each shortcut registered, until it is removed.
    std::optional<QString> enterManualBinding(const Shortcut& shortcut);
    // Whether Paxlet's entry is in the desktop's settings now.
    bool hasManualBindingEntry() const { return m_service && m_service->hasManualBindingEntry(); }
    // Takes Paxlet's entry out of the desktop's settings.
    void removeManualBinding()
    {
        if (m_service)
            m_service->removeManualBinding();
    }

    // Whether the service holds the combination now.
    bool isRegistered() const { return m_registered; }

    // Called on the main thread, through the event loop, after each press;
    // a press while it is empty does nothing.
    std::function<void()> onTrigger;

private:
    void installHandlerIfNeeded();
    void unregisterCurrent();
    void handlePress();

    HotKeyService* m_service;
    QMetaObject::Connection m_handler;
    bool m_registered = false;
    std::optional<Shortcut> m_current;
};
