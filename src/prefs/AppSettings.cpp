#include "AppSettings.h"

#include "SettingsSchema.h"

#include <algorithm>

namespace {

struct FlagEntry {
    const Setting<bool>& setting;
    void (AppSettings::*changed)();
};

// In the order of AppSettings::Flag.
const std::array<FlagEntry, 7> flagEntries{{
    {SettingsSchema::directPaste, &AppSettings::directPasteChanged},
    {SettingsSchema::plainTextMode, &AppSettings::plainTextModeChanged},
    {SettingsSchema::soundEffects, &AppSettings::soundEffectsChanged},
    {SettingsSchema::excludeConcealed, &AppSettings::excludeConcealedChanged},
    {SettingsSchema::excludeTransient, &AppSettings::excludeTransientChanged},
    {SettingsSchema::syncEnabled, &AppSettings::syncEnabledChanged},
    {SettingsSchema::recognizeText, &AppSettings::recognizeTextChanged},
}};

} // namespace

AppSettings::AppSettings(QSettings* defaults, QObject* parent)
    : QObject(parent)
    , m_file(*defaults)
    , m_retention(m_file.read(SettingsSchema::retention))
    , m_shortcut(m_file.read(SettingsSchema::shortcut))
    , m_excludedApps(m_file.read(SettingsSchema::excludedApps))
    , m_syncFolder(m_file.read(SettingsSchema::syncFolder))
{
    for (std::size_t i = 0; i < flagEntries.size(); ++i)
        m_flags[i] = m_file.read(flagEntries[i].setting);
}

Retention AppSettings::retention() const
{
    return m_retention;
}

void AppSettings::setRetention(Retention retention)
{
    m_retention = retention;
    m_file.write(SettingsSchema::retention, retention);
    emit retentionChanged();
}

bool AppSettings::flag(Flag which) const
{
    return m_flags[static_cast<std::size_t>(which)];
}

void AppSettings::setFlag(Flag which, bool on)
{
    const FlagEntry& entry = flagEntries[static_cast<std::size_t>(which)];
    m_flags[static_cast<std::size_t>(which)] = on;
    m_file.write(entry.setting, on);
    emit(this->*entry.changed)();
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
bool AppSettings::recognizeText() const { return flag(Flag::recognizeText); }
void AppSettings::setRecognizeText(bool on) { setFlag(Flag::recognizeText, on); }

Shortcut AppSettings::shortcut() const
{
    return m_shortcut;
}

void AppSettings::setShortcut(const Shortcut& shortcut)
{
    m_shortcut = shortcut;
    m_file.write(SettingsSchema::shortcut, shortcut);
    emit shortcutChanged();
}

QList<ExcludedApp> AppSettings::excludedApps() const
{
    return m_excludedApps;
}

void AppSettings::setExcludedApps(const QList<ExcludedApp>& apps)
{
    m_excludedApps = apps;
    m_file.write(SettingsSchema::excludedApps, apps);
    emit excludedAppsChanged();
}

QString AppSettings::syncFolder() const
{
    return m_syncFolder;
}

void AppSettings::setSyncFolder(const QString& folder)
{
    m_syncFolder = folder;
    m_file.write(SettingsSchema::syncFolder, folder);
    emit syncFolderChanged();
}

bool AppSettings::isExcluded(const QString& bundleID) const
{
    return std::any_of(m_excludedApps.cbegin(), m_excludedApps.cend(),
                       [&](const ExcludedApp& app) { return app.bundleID == bundleID; });
}

QSettings& AppSettings::defaults()
{
    return m_file.file();
}
