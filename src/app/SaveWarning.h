#pragma once

#include <QIcon>
#include <QObject>

class ClipStore;
class Notifier;
class QSystemTrayIcon;

// Makes saves that fail visible: while the store cannot write, the tray icon
// shows a warning and its tooltip says "Verlauf kann nicht gesichert werden:
// <reason>"; the first failure of each episode also sends one desktop
// notification. When a save goes through again the icon returns to normal.
// While recording is interrupted the tooltip says "Aufzeichnung
// unterbrochen" as well.
class SaveWarning : public QObject {
    Q_OBJECT

public:
    SaveWarning(ClipStore& store, QSystemTrayIcon& tray, Notifier& notifier, QObject* parent = nullptr);

    static QString headline();
    void setRecordingInterrupted(bool interrupted);

private:
    void update();

    ClipStore& m_store;
    QSystemTrayIcon& m_tray;
    Notifier& m_notifier;
    QIcon m_normalIcon;
    bool m_warning = false;
    bool m_recordingInterrupted = false;
};
