#pragma once

#include "HotKeyService.h"

#include <QStringList>

#include <optional>
#include <utility>

// Records registrations in call order ("register 9 2304", "unregister") and
// answers them with `status`; the test presses the combination by hand.
class FakeHotKeyService : public HotKeyService {
public:
    int registerHotKey(quint32 keyCode, quint32 carbonModifiers) override
    {
        calls.append(QStringLiteral("register %1 %2").arg(keyCode).arg(carbonModifiers));
        held.reset();
        if (status == 0)
            held = std::pair{keyCode, carbonModifiers};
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
    std::optional<std::pair<quint32, quint32>> held;
};
