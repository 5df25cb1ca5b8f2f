#pragma once

#include "Pane.h"

class QComboBox;
class QLabel;
class QPushButton;
class UpdateController;

// The "Updates" tab: the update settings, the last check, the version and
// a check by hand. A build without an update feed says instead that updates
// come through the system's package manager.
class UpdatesPane : public Pane {
    Q_OBJECT
public:
    UpdatesPane(UpdateController& updates, UrlOpener& browser, QWidget* parent = nullptr);

    // The menu entry for an interval: the first entry with exactly these
    // seconds, else "Täglich" (the stored interval stays as it is).
    static int intervalIndex(double seconds);
    // Short version and build number: "1.0.0 (42)"; "?" for a missing part.
    static QString version(const QString& shortVersion, const QString& build);

private:
    void addControls();
    void addCheckButton();
    void showAutomaticChecks();

    UpdateController& m_updates;
    QWidget* m_automaticDownloads = nullptr;
    QComboBox* m_interval = nullptr;
};
