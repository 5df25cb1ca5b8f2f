#pragma once

#include "HotKeyService.h"

#include <QDBusConnection>
#include <QKeyCombination>
#include <QStringList>

#include <optional>

class KeyboardLayout;

// The hot key on KDE Plasma, where Wayland clients cannot take keys
// themselves: Plasma's global shortcut service (kglobalaccel, over D-Bus)
// holds it and announces each press. The service takes keys by what they
// type, so the combination is given again as the key place's character
// whenever the layout changes.
class KGlobalAccelHotKeyService : public HotKeyService {
    Q_OBJECT

public:
    // Error codes of registerHotKey beside 0.
    static constexpr int unreachable = 1; // no service answered
    static constexpr int refused = 2;     // the service gave the keys to another action
    static constexpr int noCharacter = 3; // the key types no character on this layout

    // How long a call to the service may keep the main thread.
    static constexpr int callTimeoutMs = 1000;

    // Whether the session offers the service (running, or started on the
    // first call).
    static bool available(const QDBusConnection& bus);

    KGlobalAccelHotKeyService(KeyboardLayout& layout, const QDBusConnection& bus, QObject* parent = nullptr);
    ~KGlobalAccelHotKeyService() override;

    int registerHotKey(const KeyPosition& key, Qt::KeyboardModifiers modifiers) override;
    void unregisterHotKey() override;

    // The action's identity at the service: component, action and their
    // names as Plasma's shortcut settings list them.
    static QStringList actionId();

private slots:
    void shortcutPressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    struct Combination {
        KeyPosition key;
        Qt::KeyboardModifiers modifiers;
    };

    std::optional<QKeyCombination> keysFor(const Combination& combination) const;
    int take(QKeyCombination keys);
    void giveBack();
    void takeAgain();
    bool listen();

    KeyboardLayout& m_layout;
    QDBusConnection m_bus;
    std::optional<Combination> m_combination;
    std::optional<QKeyCombination> m_held;
    bool m_listening = false;
};
