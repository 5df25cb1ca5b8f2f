#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <optional>

// The [Desktop Entry] group of an application's .desktop file. The id is the
// desktop-file ID without ".desktop" (for example "org.keepassxc.KeePassXC");
// Paxlet uses it as the application identifier.
struct DesktopEntry {
    QString id;
    QString name; // Name in the locale given to parse, else the plain Name
    QString icon;
    QString exec; // unescaped, field codes kept
    QString startupWMClass;
    bool noDisplay = false;
    bool hidden = false;
    bool terminalEmulator = false; // "TerminalEmulator" among its Categories

    // None when the file has no [Desktop Entry] group, is not of type
    // Application or has no Name.
    static std::optional<DesktopEntry> parse(const QByteArray& contents, const QString& id,
                                             const QLocale& locale = QLocale());
};
