#pragma once

#include "ExcludedApp.h"
#include "Retention.h"
#include "Setting.h"
#include "Shortcut.h"

#include <QDateTime>
#include <QList>
#include <QSettings>

#include <memory>

// Typed reading and writing of the settings in SettingsSchema, one reader
// per type with one rule: a value of the wrong type or form reads as the
// setting's fallback and stays stored until it is written. Every write
// goes to the file at once.
class SettingsFile {
public:
    // The user's file, ~/.config/Paxlet/Paxlet.conf.
    static std::unique_ptr<QSettings> openUsersFile();

    // `file` must outlive this object.
    explicit SettingsFile(QSettings& file);

    // True for a stored bool or the word "true", false for false or
    // "false"; anything else is unreadable.
    bool read(const Setting<bool>& setting) const;
    Retention read(const Setting<Retention>& setting) const;
    // Finite and greater than zero.
    double read(const Setting<double>& setting) const;
    Shortcut read(const Setting<Shortcut>& setting) const;
    QList<ExcludedApp> read(const Setting<QList<ExcludedApp>>& setting) const;
    // An absolute folder path; the fallback is taken relative to home.
    QString read(const Setting<QString>& setting) const;
    QDateTime read(const DateSetting& setting) const;

    void write(const Setting<bool>& setting, bool value);
    void write(const Setting<Retention>& setting, Retention value);
    void write(const Setting<double>& setting, double value);
    // Leaves the stored shortcut as it is when `value` has no stored form
    // (Shortcut::toJson); key presses and the file never give such a one.
    void write(const Setting<Shortcut>& setting, const Shortcut& value);
    void write(const Setting<QList<ExcludedApp>>& setting, const QList<ExcludedApp>& value);
    void write(const Setting<QString>& setting, const QString& value);
    void write(const DateSetting& setting, const QDateTime& value);

    QSettings& file() const { return m_file; }

private:
    void store(QLatin1String key, const QVariant& value);

    QSettings& m_file;
};
