#pragma once

#include <QString>

#include <optional>

// Paxlet's own entry among the custom keyboard shortcuts of GNOME's settings
// (gnome-settings-daemon's media keys): a name, the command it runs and the
// key combination in GNOME's accelerator form ("<Control><Alt>v"). The entry
// lives at a path of its own in the list of custom shortcuts, so entering it
// again updates it; the user's other shortcuts stay as they are.
class GnomeCustomShortcut {
public:
    static constexpr const char* listSchema = "org.gnome.settings-daemon.plugins.media-keys";
    static constexpr const char* entrySchema = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
    static constexpr const char* path = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/paxlet/";

    // The schemas come from `schemaDirectory` (compiled schemas), else from
    // the system's.
    explicit GnomeCustomShortcut(std::optional<QString> schemaDirectory = std::nullopt);

    // Writes the entry and adds its path to the list where missing. A German
    // explanation, and nothing written, when GNOME's schemas are not there.
    std::optional<QString> enter(const QString& name, const QString& command, const QString& binding) const;
    // Whether the entry's path is in the list: entered, and not taken out
    // since, by Paxlet or by the user.
    bool isEntered() const;
    // Takes the entry's path out of the list and the entry's keys back to
    // their defaults; the other paths stay in their order.
    void remove() const;

private:
    std::optional<QString> m_schemaDirectory;
};
