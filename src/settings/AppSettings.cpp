#include "settings/AppSettings.h"

#include "platform/UserDefaults.h"

#include <QDir>

#include <algorithm>

namespace {

const QString retentionKey = QStringLiteral("retention");
const QString shortcutKey = QStringLiteral("shortcut");
const QString excludedAppsKey = QStringLiteral("excludedApps");
const QString syncFolderKey = QStringLiteral("syncFolder");

struct FlagEntry {
    const char* key;
    bool fallback;
    void (AppSettings::*changed)();
};

// In the order of AppSettings::Flag.
const std::array<FlagEntry, 6> flagEntries{{
    {"directPaste", true, &AppSettings::directPasteChanged},
    {"plainTextMode", false, &AppSettings::plainTextModeChanged},
    {"soundEffects", false, &AppSettings::soundEffectsChanged},
    {"excludeConcealed", true, &AppSettings::excludeConcealedChanged},
    {"excludeTransient", true, &AppSettings::excludeTransientChanged},
    {"syncEnabled", false, &AppSettings::syncEnabledChanged},
}};

QList<ExcludedApp> defaultExcludedApps()
{
    return {
        {QStringLiteral("com.apple.keychainaccess"), QStringLiteral("Schlüsselbundverwaltung")},
        {QStringLiteral("com.apple.Passwords"), QStringLiteral("Passwörter")},
    };
}

// The INI file holds booleans as the words "true" and "false"; a value
// written in this run is still a bool. Anything else is unreadable.
std::optional<bool> readBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    if (value.toString() == QLatin1String("true"))
        return true;
    if (value.toString() == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<Retention> readRetention(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return Retentions::fromRawValue(value.toString());
}

} // namespace

AppSettings& AppSettings::shared()
{
    static AppSettings instance(&UserDefaults::shared());
    return instance;
}

AppSettings::AppSettings(QSettings* defaults, QObject* parent)
    : QObject(parent),
      m_defaults(defaults)
{
    m_retention = readRetention(m_defaults->value(retentionKey)).value_or(Retention::month);
    for (std::size_t i = 0; i < flagEntries.size(); ++i) {
        const FlagEntry& entry = flagEntries[i];
        m_flags[i] = readBool(m_defaults->value(QLatin1String(entry.key))).value_or(entry.fallback);
    }
    const std::optional<QByteArray> shortcut = storedData(shortcutKey);
    m_shortcut = (shortcut ? Shortcut::fromJson(*shortcut) : std::nullopt).value_or(Shortcut::defaultShortcut());
    const std::optional<QByteArray> apps = storedData(excludedAppsKey);
    m_excludedApps = (apps ? ExcludedApp::listFromJson(*apps) : std::nullopt).value_or(defaultExcludedApps());
    const QVariant folder = m_defaults->value(syncFolderKey);
    const bool folderReadable = folder.typeId() == QMetaType::QString && QDir::isAbsolutePath(folder.toString());
    m_syncFolder = folderReadable ? folder.toString() : QDir::home().filePath(QStringLiteral("Sync"));
}

std::optional<QByteArray> AppSettings::storedData(const QString& key) const
{
    const QVariant value = m_defaults->value(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void AppSettings::write(const QString& key, const QVariant& value, void (AppSettings::*changed)())
{
    m_defaults->setValue(key, value);
    m_defaults->sync();
    emit(this->*changed)();
}

Retention AppSettings::retention() const
{
    return m_retention;
}

void AppSettings::setRetention(Retention retention)
{
    m_retention = retention;
    write(retentionKey, Retentions::rawValue(retention), &AppSettings::retentionChanged);
}

bool AppSettings::flag(Flag which) const
{
    return m_flags[static_cast<std::size_t>(which)];
}

void AppSettings::setFlag(Flag which, bool on)
{
    const std::size_t i = static_cast<std::size_t>(which);
    m_flags[i] = on;
    write(QLatin1String(flagEntries[i].key), on, flagEntries[i].changed);
}

bool AppSettings::directPaste() const { return flag(Flag::directPaste); }
void AppSettings::setDirectPaste(bool on) { setFlag(Flag::directPaste, on); }
bool AppSettings::plainTextMode() const { return flag(Flag::plainTextMode); }
void AppSettings::setPlainTextMode(bool on) { setFlag(Flag::plainTextMode, on); }
bool AppSettings::soundEffects() const { return flag(Flag::soundEffects); }
void AppSettings::setSoundEffects(bool on) { setFlag(Flag::soundEffects, on); }
bool AppSettings::excludeConcealed() const { return flag(Flag::excludeConcealed); }
void AppSettings::setExcludeConcealed(bool on) { setFlag(Flag::excludeConcealed, on); }
bool AppSettings::excludeTransient() const { return flag(Flag::excludeTransient); }
void AppSettings::setExcludeTransient(bool on) { setFlag(Flag::excludeTransient, on); }
bool AppSettings::syncEnabled() const { return flag(Flag::syncEnabled); }
void AppSettings::setSyncEnabled(bool on) { setFlag(Flag::syncEnabled, on); }

Shortcut AppSettings::shortcut() const
{
    return m_shortcut;
}

void AppSettings::setShortcut(const Shortcut& shortcut)
{
    m_shortcut = shortcut;
    write(shortcutKey, shortcut.toJson(), &AppSettings::shortcutChanged);
}

QList<ExcludedApp> AppSettings::excludedApps() const
{
    return m_excludedApps;
}

void AppSettings::setExcludedApps(const QList<ExcludedApp>& apps)
{
    m_excludedApps = apps;
    write(excludedAppsKey, ExcludedApp::listToJson(apps), &AppSettings::excludedAppsChanged);
}

QString AppSettings::syncFolder() const
{
    return m_syncFolder;
}

void AppSettings::setSyncFolder(const QString& folder)
{
    m_syncFolder = folder;
    write(syncFolderKey, folder, &AppSettings::syncFolderChanged);
}

bool AppSettings::isExcluded(const QString& bundleID) const
{
    return std::any_of(m_excludedApps.cbegin(), m_excludedApps.cend(),
                       [&](const ExcludedApp& app) { return app.bundleID == bundleID; });
}

QSettings& AppSettings::defaults()
{
    return *m_defaults;
}
