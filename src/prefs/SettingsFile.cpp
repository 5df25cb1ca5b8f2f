#include "SettingsFile.h"

#include <QDir>
#include <QStandardPaths>

#include <cmath>

namespace {

// A value of exactly this type, or none.
std::optional<QVariant> typed(const QVariant& value, QMetaType::Type type)
{
    if (value.typeId() != type)
        return std::nullopt;
    return value;
}

} // namespace

std::unique_ptr<QSettings> SettingsFile::openUsersFile()
{
    // Qt's native format on Linux is this INI text in "<name>.conf". The
    // path is asked for each time: Qt would keep the first one it found.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(config + QStringLiteral("/Paxlet/Paxlet.conf"), QSettings::IniFormat);
}

SettingsFile::SettingsFile(QSettings& file)
    : m_file(file)
{
}

bool SettingsFile::read(const Setting<bool>& setting) const
{
    // The INI file holds the words; a value written in this run is a bool.
    const QVariant value = m_file.value(setting.key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() != QMetaType::QString)
        return setting.fallback;
    if (value.toString() == QLatin1String("true"))
        return true;
    if (value.toString() == QLatin1String("false"))
        return false;
    return setting.fallback;
}

Retention SettingsFile::read(const Setting<Retention>& setting) const
{
    const std::optional<QVariant> text = typed(m_file.value(setting.key), QMetaType::QString);
    return (text ? Retentions::fromRawValue(text->toString()) : std::nullopt).value_or(setting.fallback);
}

double SettingsFile::read(const Setting<double>& setting) const
{
    bool ok = false;
    const double value = m_file.value(setting.key).toDouble(&ok);
    return ok && std::isfinite(value) && value > 0 ? value : setting.fallback;
}

Shortcut SettingsFile::read(const Setting<Shortcut>& setting) const
{
    const std::optional<QVariant> data = typed(m_file.value(setting.key), QMetaType::QByteArray);
    return (data ? Shortcut::fromJson(data->toByteArray()) : std::nullopt).value_or(setting.fallback);
}

QList<ExcludedApp> SettingsFile::read(const Setting<QList<ExcludedApp>>& setting) const
{
    const std::optional<QVariant> data = typed(m_file.value(setting.key), QMetaType::QByteArray);
    return (data ? ExcludedApp::listFromJson(data->toByteArray()) : std::nullopt).value_or(setting.fallback);
}

QString SettingsFile::read(const Setting<QString>& setting) const
{
    const std::optional<QVariant> path = typed(m_file.value(setting.key), QMetaType::QString);
    if (path && QDir::isAbsolutePath(path->toString()))
        return path->toString();
    return QDir::home().filePath(setting.fallback);
}

QDateTime SettingsFile::read(const DateSetting& setting) const
{
    const QVariant value = m_file.value(setting.key);
    if (setting.form == DateForm::qtDateTime)
        return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

void SettingsFile::write(const Setting<bool>& setting, bool value)
{
    store(setting.key, value);
}

void SettingsFile::write(const Setting<Retention>& setting, Retention value)
{
    store(setting.key, Retentions::rawValue(value));
}

void SettingsFile::write(const Setting<double>& setting, double value)
{
    store(setting.key, value);
}

void SettingsFile::write(const Setting<Shortcut>& setting, const Shortcut& value)
{
    if (const std::optional<QByteArray> json = value.toJson())
        store(setting.key, *json);
}

void SettingsFile::write(const Setting<QList<ExcludedApp>>& setting, const QList<ExcludedApp>& value)
{
    store(setting.key, ExcludedApp::listToJson(value));
}

void SettingsFile::write(const Setting<QString>& setting, const QString& value)
{
    store(setting.key, value);
}

void SettingsFile::write(const DateSetting& setting, const QDateTime& value)
{
    if (setting.form == DateForm::qtDateTime)
        store(setting.key, value);
    else
        store(setting.key, value.toUTC().toString(Qt::ISODateWithMs));
}

void SettingsFile::store(QLatin1String key, const QVariant& value)
{
    m_file.setValue(key, value);
    // Nothing is written at quit, so every value goes to the file at once.
    m_file.sync();
}
