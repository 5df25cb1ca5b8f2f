#pragma once

#include "Pane.h"

#include <functional>

class AppSettings;
class QLabel;
class QPushButton;
class StatusRow;
class SyncController;

// The "iCloud" tab: mirroring on or off, what it is doing and when it last
// succeeded. Mirroring is decided at launch, so a changed setting offers a
// restart.
class SyncPane : public Pane {
    Q_OBJECT
public:
    SyncPane(AppSettings& settings, SyncController& sync, UrlOpener& browser, QWidget* parent = nullptr);

    // Restarts Paxlet; SyncController::relaunch unless replaced.
    std::function<void()> relaunch;

    // The setting differs from what this run decided at launch, in a build
    // that can mirror at all.
    static bool needsRestart(bool availableInBuild, bool syncEnabled, bool activeAtLaunch);
    bool showsRestartNotice() const;

private:
    void showStatus();
    void showLastSync();
    void showRestartNotice();

    AppSettings& m_settings;
    SyncController& m_sync;
    StatusRow* m_status;
    QLabel* m_lastSync;
    QWidget* m_gap;
    Hint* m_notice;
    QPushButton* m_restart;
};
