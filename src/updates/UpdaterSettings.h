#pragma once

#include <QDateTime>
#include <QSettings>

// The updater's own settings, in the group "Updates" of Paxlet's settings
// file (~/.config/Paxlet/Paxlet.conf). Missing or unreadable values read as
// the defaults: automatic checks on, automatic downloads off, one day between
// checks, never checked.
class UpdaterSettings {
public:
    UpdaterSettings();

    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool on);
    bool automaticallyDownloadsUpdates() const;
    void setAutomaticallyDownloadsUpdates(bool on);
    // Seconds between scheduled checks.
    double updateCheckInterval() const;
    void setUpdateCheckInterval(double seconds);
    // Invalid when no check has run yet.
    QDateTime lastUpdateCheckDate() const;
    void setLastUpdateCheckDate(const QDateTime& date);

private:
    bool readBool(const QString& key, bool fallback) const;
    void write(const QString& key, const QVariant& value);

    QSettings& m_settings;
};
