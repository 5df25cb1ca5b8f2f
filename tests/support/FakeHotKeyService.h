#pragma once

#include "HotKeyService.h"

#include <QKeySequence>
#include <QStringList>

#include <optional>

// Records registrations in call order ("register Ctrl+Alt+V", "unregister")
// and answers them with `status`; the test presses the combination by hand.
class FakeHotKeyService : public HotKeyService {
public:
    int registerHotKey(QKeyCombination keys) override
    {
        calls.append(QStringLiteral("register ") + QKeySequence(keys).toString(QKeySequence::PortableText));
        held.reset();
        if (status == 0)
            held = keys;
        return status;
    }

    void unregisterHotKey() override
    {
        calls.append(QStringLiteral("unregister"));
        held.reset();
    }

    void press() { emit pressed(); }

    int status = 0;
    QStringList calls;
    // The combination held now.
    std::optional<QKeyCombination> held;
};
