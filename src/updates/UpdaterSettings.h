#pragma once

#include "SettingsFile.h"

#include <QDateTime>
#include <QSettings>

// The updater's own settings, in the group "Updates" of Paxlet's settings
// file. Missing or unreadable values read as the defaults: automatic checks
// on, automatic downloads off, one day between checks, never checked.
class UpdaterSettings {
public:
    // `file` must outlive this object.
    explicit UpdaterSettings(QSettings& file);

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
    SettingsFile m_file;
};
