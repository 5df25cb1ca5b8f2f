#pragma once

#include <QString>

#include <optional>

// Whether Paxlet opens when the user logs in to the desktop.
class LoginItem {
public:
    virtual ~LoginItem() = default;

    // Paxlet is registered to open at login.
    virtual bool isEnabled() const = 0;
    // Registers (`enabled`) or unregisters Paxlet; the desktop's refusal as
    // a message for the user, none on success.
    virtual std::optional<QString> setEnabled(bool enabled) = 0;
};
