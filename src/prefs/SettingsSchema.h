#pragma once

#include "ExcludedApp.h"
#include "Retention.h"
#include "Setting.h"
#include "Shortcut.h"

#include <QList>

// Every key of Paxlet.conf, once. Stored forms: bools as the words "true"
// and "false", the retention by its raw value, the shortcut and the
// excluded applications as compact JSON data, folders as absolute paths,
// the check interval as a number of seconds.
namespace SettingsSchema {

// The preferences of the settings window (group General).
inline constexpr Setting<Retention> retention{QLatin1String("retention"), Retention::month};
inline constexpr Setting<bool> directPaste{QLatin1String("directPaste"), true};
inline constexpr Setting<bool> plainTextMode{QLatin1String("plainTextMode"), false};
inline constexpr Setting<bool> soundEffects{QLatin1String("soundEffects"), false};
inline constexpr Setting<bool> excludeConcealed{QLatin1String("excludeConcealed"), true};
inline constexpr Setting<bool> excludeTransient{QLatin1String("excludeTransient"), true};
inline constexpr Setting<bool> syncEnabled{QLatin1String("syncEnabled"), false};
inline constexpr Setting<bool> recognizeText{QLatin1String("recognizeText"), true};
inline const Setting<Shortcut> shortcut{QLatin1String("shortcut"), Shortcut::defaultShortcut()};
// The password managers of Linux desktops, by desktop-file id.
inline const Setting<QList<ExcludedApp>> excludedApps{
    QLatin1String("excludedApps"),
    {
        {QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("KeePassXC")},
        {QStringLiteral("org.gnome.seahorse.Application"), QStringLiteral("Passwörter und Verschlüsselung")},
        {QStringLiteral("org.kde.kwalletmanager5"), QStringLiteral("KWalletManager")},
        {QStringLiteral("com.bitwarden.desktop"), QStringLiteral("Bitwarden")},
        {QStringLiteral("1password"), QStringLiteral("1Password")},
    }};
// The fallback is relative to the home folder; a stored path must be
// absolute.
inline const Setting<QString> syncFolder{QLatin1String("syncFolder"), QStringLiteral("Sync")};

// What this computer remembers of its own runs (group General).
inline constexpr Setting<bool> didLaunchBefore{QLatin1String("didLaunchBefore"), false};
inline constexpr DateSetting lastSyncDate{QLatin1String("lastSyncDate"), DateForm::qtDateTime};

// The updater (group Updates).
inline constexpr Setting<bool> automaticallyChecksForUpdates{QLatin1String("Updates/automaticallyChecksForUpdates"),
                                                             true};
inline constexpr Setting<bool> automaticallyDownloadsUpdates{QLatin1String("Updates/automaticallyDownloadsUpdates"),
                                                             false};
inline constexpr Setting<double> updateCheckInterval{QLatin1String("Updates/updateCheckInterval"), 86'400};
inline constexpr DateSetting lastUpdateCheckDate{QLatin1String("Updates/lastUpdateCheckDate"), DateForm::isoText};

} // namespace SettingsSchema
