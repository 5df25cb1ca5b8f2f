#pragma once

#include "SettingsFile.h"

#include <QDateTime>
#include <QObject>
#include <QSettings>

// The updater's own settings, in the group "Updates" of Paxlet's settings
// file, read when the object is made. Missing or unreadable values read as
// the defaults: automatic checks on, automatic downloads off, one day between
// checks, never checked. A changed value is announced and written to the
// file at once, unless the file holds it already.
class UpdaterSettings : public QObject {
    Q_OBJECT
public:
    // `file` must outlive this object.
    explicit UpdaterSettings(QSettings& file, QObject* parent = nullptr);

    bool automaticallyChecksForUpdates() const { return m_automaticallyChecks; }
    void setAutomaticallyChecksForUpdates(bool on);
    bool automaticallyDownloadsUpdates() const { return m_automaticallyDownloads; }
    void setAutomaticallyDownloadsUpdates(bool on);
    // Seconds between scheduled checks.
    double updateCheckInterval() const { return m_updateCheckInterval; }
    void setUpdateCheckInterval(double seconds);
    // Invalid when no check has run yet.
    QDateTime lastUpdateCheckDate() const { return m_lastUpdateCheckDate; }
    void setLastUpdateCheckDate(const QDateTime& date);

signals:
    void automaticallyChecksForUpdatesChanged(bool on);
    void automaticallyDownloadsUpdatesChanged(bool on);
    void updateCheckIntervalChanged(double seconds);
    void lastUpdateCheckDateChanged(const QDateTime& date);

private:
    template <typename Value, typename Key, typename Announce>
    void change(Value& field, const Value& value, const Key& setting, Announce announce);

    SettingsFile m_file;
    bool m_automaticallyChecks;
    bool m_automaticallyDownloads;
    double m_updateCheckInterval;
    QDateTime m_lastUpdateCheckDate;
};
