#include "updates/UpdaterSettings.h"

#include "platform/UserDefaults.h"

#include <cmath>

namespace {
const QString automaticChecksKey = QStringLiteral("Updates/automaticallyChecksForUpdates");
const QString automaticDownloadsKey = QStringLiteral("Updates/automaticallyDownloadsUpdates");
const QString intervalKey = QStringLiteral("Updates/updateCheckInterval");
const QString lastCheckKey = QStringLiteral("Updates/lastUpdateCheckDate");

constexpr double defaultInterval = 86'400;
} // namespace

UpdaterSettings::UpdaterSettings()
    : m_settings(UserDefaults::shared())
{
}

bool UpdaterSettings::automaticallyChecksForUpdates() const
{
    return readBool(automaticChecksKey, true);
}

void UpdaterSettings::setAutomaticallyChecksForUpdates(bool on)
{
    write(automaticChecksKey, on);
}

bool UpdaterSettings::automaticallyDownloadsUpdates() const
{
    return readBool(automaticDownloadsKey, false);
}

void UpdaterSettings::setAutomaticallyDownloadsUpdates(bool on)
{
    write(automaticDownloadsKey, on);
}

double UpdaterSettings::updateCheckInterval() const
{
    bool ok = false;
    const double seconds = m_settings.value(intervalKey).toDouble(&ok);
    return ok && std::isfinite(seconds) && seconds > 0 ? seconds : defaultInterval;
}

void UpdaterSettings::setUpdateCheckInterval(double seconds)
{
    write(intervalKey, seconds);
}

QDateTime UpdaterSettings::lastUpdateCheckDate() const
{
    return QDateTime::fromString(m_settings.value(lastCheckKey).toString(), Qt::ISODateWithMs);
}

void UpdaterSettings::setLastUpdateCheckDate(const QDateTime& date)
{
    write(lastCheckKey, date.toUTC().toString(Qt::ISODateWithMs));
}

bool UpdaterSettings::readBool(const QString& key, bool fallback) const
{
    const QString text = m_settings.value(key).toString().toLower();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return fallback;
}

void UpdaterSettings::write(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    // Nothing is written at quit, so the value goes to the file at once.
    m_settings.sync();
}
