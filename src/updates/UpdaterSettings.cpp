#include "UpdaterSettings.h"

#include "SettingsSchema.h"

UpdaterSettings::UpdaterSettings(QSettings& file)
    : m_file(file)
{
}

bool UpdaterSettings::automaticallyChecksForUpdates() const
{
    return m_file.read(SettingsSchema::automaticallyChecksForUpdates);
}

void UpdaterSettings::setAutomaticallyChecksForUpdates(bool on)
{
    m_file.write(SettingsSchema::automaticallyChecksForUpdates, on);
}

bool UpdaterSettings::automaticallyDownloadsUpdates() const
{
    return m_file.read(SettingsSchema::automaticallyDownloadsUpdates);
}

void UpdaterSettings::setAutomaticallyDownloadsUpdates(bool on)
{
    m_file.write(SettingsSchema::automaticallyDownloadsUpdates, on);
}

double UpdaterSettings::updateCheckInterval() const
{
    return m_file.read(SettingsSchema::updateCheckInterval);
}

void UpdaterSettings::setUpdateCheckInterval(double seconds)
{
    m_file.write(SettingsSchema::updateCheckInterval, seconds);
}

QDateTime UpdaterSettings::lastUpdateCheckDate() const
{
    return m_file.read(SettingsSchema::lastUpdateCheckDate);
}

void UpdaterSettings::setLastUpdateCheckDate(const QDateTime& date)
{
    m_file.write(SettingsSchema::lastUpdateCheckDate, date);
}
