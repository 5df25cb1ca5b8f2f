#include "UpdaterSettings.h"

#include "SettingsSchema.h"

UpdaterSettings::UpdaterSettings(QSettings& file, QObject* parent)
    : QObject(parent)
    , m_file(file)
    , m_automaticallyChecks(m_file.read(SettingsSchema::automaticallyChecksForUpdates))
    , m_automaticallyDownloads(m_file.read(SettingsSchema::automaticallyDownloadsUpdates))
    , m_updateCheckInterval(m_file.read(SettingsSchema::updateCheckInterval))
    , m_lastUpdateCheckDate(m_file.read(SettingsSchema::lastUpdateCheckDate))
{
}

template <typename Value, typename Key, typename Announce>
void UpdaterSettings::change(Value& field, const Value& value, const Key& setting, Announce announce)
{
    if (field == value)
        return;
    field = value;
    emit(this->*announce)(value);
    if (m_file.read(setting) != value)
        m_file.write(setting, value);
}

void UpdaterSettings::setAutomaticallyChecksForUpdates(bool on)
{
    change(m_automaticallyChecks, on, SettingsSchema::automaticallyChecksForUpdates,
           &UpdaterSettings::automaticallyChecksForUpdatesChanged);
}

void UpdaterSettings::setAutomaticallyDownloadsUpdates(bool on)
{
    change(m_automaticallyDownloads, on, SettingsSchema::automaticallyDownloadsUpdates,
           &UpdaterSettings::automaticallyDownloadsUpdatesChanged);
}

void UpdaterSettings::setUpdateCheckInterval(double seconds)
{
    change(m_updateCheckInterval, seconds, SettingsSchema::updateCheckInterval,
           &UpdaterSettings::updateCheckIntervalChanged);
}

void UpdaterSettings::setLastUpdateCheckDate(const QDateTime& date)
{
    change(m_lastUpdateCheckDate, date, SettingsSchema::lastUpdateCheckDate,
           &UpdaterSettings::lastUpdateCheckDateChanged);
}
