#pragma once

#include "HotKeyService.h"
#include "KeyNames.h"

#include <QStringList>

#include <optional>

// Records registrations in call order ("register Strg+Alt+AB04",
// "unregister") and answers them with `status`; the test presses the
// combination by hand.
class FakeHotKeyService : public HotKeyService {
public:
    struct Combination {
        KeyPosition key;
        Qt::KeyboardModifiers modifiers;
        bool operator==(const Combination&) const = default;
    };

    int registerHotKey(const KeyPosition& key, Qt::KeyboardModifiers modifiers) override
    {
        calls.append(QStringLiteral("register ") + KeyNames::combination(modifiers, key.name));
        held.reset();
        if (status == 0)
            held = Combination{key, modifiers};
        return status;
    }

    void unregisterHotKey() override
    {
        calls.append(QStringLiteral("unregister"));
        held.reset();
    }

    // With `manual`, the desktop holds no keys for programs: the binding
    // names the combination asked for.
    std::optional<ManualKeyBinding> manualBinding(const KeyPosition& key,
                                                  Qt::KeyboardModifiers modifiers) const override
    {
        if (!manual)
            return std::nullopt;
        return ManualKeyBinding{QStringLiteral("Trag das ein:"),
                                QStringLiteral("bind ") + KeyNames::combination(modifiers, key.name), enterPlace};
    }

    // With `manual` and an `enterPlace`: records what is entered
    // ("Strg+Alt+AB04") and answers `enterError`.
    std::optional<QString> enterManualBinding(const KeyPosition& key, Qt::KeyboardModifiers modifiers) override
    {
        entered.append(KeyNames::combination(modifiers, key.name));
        hasEntry = hasEntry || !enterError;
        return enterError;
    }
    bool hasManualBindingEntry() const override { return hasEntry; }
    void removeManualBinding() override { hasEntry = false; }

    void press() { emit pressed(); }

    bool manual = false;
    QString enterPlace;
    std::optional<QString> enterError;
    QStringList entered;
    bool hasEntry = false; // an entry is in the desktop's settings
    int status = 0;
    QStringList calls;
    // The combination held now.
    std::optional<Combination> held;
};
