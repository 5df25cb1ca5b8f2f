#pragma once

#include "ExcludedApp.h"
#include "Retention.h"
#include "SettingsFile.h"
#include "Shortcut.h"

#include <QList>
#include <QObject>
#include <QSettings>

#include <array>

// The user's preferences, kept in the settings file under the keys of
// SettingsSchema. The values are read once, when the object is created;
// every assignment, also of an unchanged value, is written through at once
// and announced by the property's changed signal. Values that cannot be
// read give the property's default and stay stored until assigned;
// defaults themselves are never written.
class AppSettings : public QObject {
    Q_OBJECT
public:
    // Reads the preferences from `defaults`, which must outlive this object.
    explicit AppSettings(QSettings* defaults, QObject* parent = nullptr);

    Retention retention() const;
    void setRetention(Retention retention);
    bool directPaste() const;
    void setDirectPaste(bool on);
    bool plainTextMode() const;
    void setPlainTextMode(bool on);
    bool soundEffects() const;
    void setSoundEffects(bool on);
    bool excludeConcealed() const;
    void setExcludeConcealed(bool on);
    bool excludeTransient() const;
    void setExcludeTransient(bool on);
    bool syncEnabled() const;
    void setSyncEnabled(bool on);
    // Whether the text in image clips is recognised, so that search finds it.
    bool recognizeText() const;
    void setRecognizeText(bool on);
    Shortcut shortcut() const;
    void setShortcut(const Shortcut& shortcut);
    QList<ExcludedApp> excludedApps() const;
    void setExcludedApps(const QList<ExcludedApp>& apps);
    // The folder a file-synchronisation engine keeps equal between this
    // user's computers; mirroring writes below it. A setting of this
    // computer, by default ~/Sync; a stored path that is not absolute is
    // unreadable.
    QString syncFolder() const;
    void setSyncFolder(const QString& folder);

    // Whether an entry has exactly this bundle identifier (case-sensitive).
    bool isExcluded(const QString& bundleID) const;

    // The underlying file; other parts keep their own keys there too.
    QSettings& defaults();

signals:
    void retentionChanged();
    void directPasteChanged();
    void plainTextModeChanged();
    void soundEffectsChanged();
    void excludeConcealedChanged();
    void excludeTransientChanged();
    void syncEnabledChanged();
    void recognizeTextChanged();
    void shortcutChanged();
    void excludedAppsChanged();
    void syncFolderChanged();

private:
    enum class Flag {
        directPaste,
        plainTextMode,
        soundEffects,
        excludeConcealed,
        excludeTransient,
        syncEnabled,
        recognizeText,
    };

    bool flag(Flag which) const;
    void setFlag(Flag which, bool on);

    SettingsFile m_file;
    Retention m_retention;
    std::array<bool, 7> m_flags;
    Shortcut m_shortcut;
    QList<ExcludedApp> m_excludedApps;
    QString m_syncFolder;
};
