#pragma once

#include "Pane.h"
#include "SyncPasswordDialog.h"

#include <functional>
#include <optional>

class AppSettings;
class QLabel;
class QPushButton;
class StatusRow;
class SyncController;

// The "Abgleich" tab: mirroring on or off, the sync folder it goes through,
// the sync password, what it is doing and when it last succeeded. Mirroring,
// its folder and its key are decided at launch, so a changed setting or
// password offers a restart. Turning mirroring on asks for the password.
class SyncPane : public Pane {
    Q_OBJECT
public:
    SyncPane(AppSettings& settings, SyncController& sync, UrlOpener& browser, QWidget* parent = nullptr);

    // Restarts Paxlet; SyncController::relaunch unless replaced.
    std::function<void()> relaunch;
    // Asks for a folder, starting at `current`; empty when the user cancels.
    // A folder dialog unless replaced.
    std::function<QString(const QString& current)> chooseFolder;
    // Asks for the sync password; nothing when the user cancels. A
    // SyncPasswordDialog unless replaced.
    std::function<std::optional<QString>(SyncPasswordDialog::Mode mode)> askPassword;

    // The settings differ from what this run decided at launch, in a build
    // that can mirror at all: mirroring switched, or another folder while it
    // is on.
    static bool needsRestart(bool availableInBuild, bool syncEnabled, bool activeAtLaunch, bool folderChanged);
    // The folder as the row shows it: the home folder written as "~".
    static QString shownFolder(const QString& folder);
    bool showsRestartNotice() const;

private:
    void showStatus();
    void showLastSync();
    void showRestartNotice();
    void showFolder();
    void showPassword();
    void enterPassword();
    SyncPasswordDialog::Mode passwordMode() const;

    AppSettings& m_settings;
    SyncController& m_sync;
    const QString m_launchFolder;
    QLabel* m_folder;
    StatusRow* m_status;
    QLabel* m_lastSync;
    QLabel* m_passwordState;
    QPushButton* m_passwordButton;
    QString m_passwordNote;      // the outcome of the last entry here
    bool m_passwordSet = false;  // a new key, used from the next start
    QWidget* m_gap;
    Hint* m_notice;
    QPushButton* m_restart;
};
