#pragma once

#include "LoginItem.h"

#include <QStringList>

// A login item whose answers the test sets: each change is recorded
// ("register", "unregister"), refused with `refusal` when set, and the
// state afterwards is `statusAfter` when set, else the wish on success.
class FakeLoginItem : public LoginItem {
public:
    bool isEnabled() const override { return enabled; }
    std::optional<QString> setEnabled(bool wanted) override
    {
        calls.append(wanted ? QStringLiteral("register") : QStringLiteral("unregister"));
        const std::optional<QString> refused = wanted ? registerRefusal : unregisterRefusal;
        if (!refused)
            enabled = wanted;
        if (statusAfter)
            enabled = *statusAfter;
        return refused;
    }

    bool enabled = false;
    std::optional<QString> registerRefusal;
    std::optional<QString> unregisterRefusal;
    std::optional<bool> statusAfter;
    QStringList calls;
};
