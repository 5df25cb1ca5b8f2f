#pragma once

#include "SyncStatus.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include <optional>

#include "ClipStore.h"
#include "Mirror.h"
#include "SettingsFile.h"

class SyncPasswordEntry;

// Knows whether mirroring is possible and active in this run, what it is
// doing now and when it last succeeded, and removes duplicate clips shortly
// after changes from other computers arrive.
class SyncController : public QObject {
    Q_OBJECT

public:
    // Whether this build can mirror at all.
    static bool builtWithMirroring();

    // `availableInBuild`: this build can mirror at all. `defaults` holds
    // "lastSyncDate" and must outlive the controller.
    SyncController(bool availableInBuild, QSettings* defaults, QObject* parent = nullptr);

    bool isAvailableInBuild() const { return m_availableInBuild; }
    bool activeAtLaunch() const { return m_activeAtLaunch; }
    void setActiveAtLaunch(bool active) { m_activeAtLaunch = active; }
    const SyncStatus& status() const { return m_status; }
    const std::optional<QDateTime>& lastSync() const { return m_lastSync; }
    bool accountAvailable() const { return m_accountAvailable; }

    // The mirroring machinery of this run, when mirroring is active; set
    // before start() or later (once the sync key was read): until then the
    // status reads as syncing.
    void setMirror(Mirror* mirror);
    // Where the settings enter the sync password; may be null.
    void setPasswordEntry(SyncPasswordEntry* entry) { m_passwordEntry = entry; }
    SyncPasswordEntry* passwordEntry() const { return m_passwordEntry; }
    // Called once, after the store is open and activeAtLaunch is decided.
    void start(ClipStore* store);

    // Restarts the application one second after this process ends.
    static void relaunch();
    // The program and arguments relaunch() runs: the application path reaches
    // the shell as $0 and is never part of the command text.
    static QStringList relaunchCommand(const QString& applicationPath);

    static constexpr int dedupeDelayMs = 1500;

signals:
    void statusChanged();
    void lastSyncChanged();
    void accountAvailableChanged();

private:
    void listen();
    void handle(bool finished, bool succeeded, const std::optional<QString>& error);
    void setStatus(const SyncStatus& status);
    void checkAccount();
    void accountAnswered(bool available);
    void scheduleDedupe();

    bool m_availableInBuild;
    bool m_activeAtLaunch = false;
    SyncStatus m_status;
    std::optional<QDateTime> m_lastSync;
    bool m_accountAvailable = true;
    SettingsFile m_defaults;
    QPointer<Mirror> m_mirror;
    SyncPasswordEntry* m_passwordEntry = nullptr;
    QPointer<ClipStore> m_store;
    QTimer m_dedupeWork;
};
