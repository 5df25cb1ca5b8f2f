#pragma once

#include "LoginItem.h"

// The login item as an XDG autostart entry: the file "paxlet.desktop" in the
// "autostart" folder of the user's configuration ($XDG_CONFIG_HOME, usually
// ~/.config). Registered means the file exists and is not hidden.
class XdgAutostartLoginItem final : public LoginItem {
public:
    // `program` is the executable the entry starts.
    explicit XdgAutostartLoginItem(const QString& program);

    bool isEnabled() const override;
    std::optional<QString> setEnabled(bool enabled) override;

    // Where the entry lives.
    static QString entryPath();
    // The entry that starts `program`.
    static QByteArray entry(const QString& program);

private:
    QString m_program;
};
