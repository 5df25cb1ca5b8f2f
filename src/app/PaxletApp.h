#pragma once

#include <QObject>

#include <memory>

class AppDelegate;
class AppSettings;
class KeyboardLayout;
class QAction;
class QMenu;
class QSystemTrayIcon;
class SaveWarning;
class UpdateController;

// The application as the desktop sees it: no ordinary window, an icon in the
// system tray ("Paxlet") whose menu opens the panel and the settings, clears
// the history, opens help and About, checks for updates and quits. The first
// item names the current shortcut, entries with a key show it after a tab
// (the menu's shortcut column); the update item is enabled only while a
// check can start. While the history cannot be saved the icon warns.
class PaxletApp : public QObject {
    Q_OBJECT

public:
    PaxletApp(AppDelegate& delegate, AppSettings& settings, KeyboardLayout& keyboard, UpdateController& updates,
              QObject* parent = nullptr);
    ~PaxletApp() override;

    QMenu& menu() const { return *m_menu; }
    QSystemTrayIcon& trayIcon() const { return *m_tray; }

    // "Ablage öffnen", with the shortcut stored now in the key column as the
    // active layout writes it.
    QString openPanelTitle() const;

private:
    AppDelegate& m_delegate;
    AppSettings& m_settings;
    KeyboardLayout& m_keyboard;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::unique_ptr<SaveWarning> m_saveWarning;
    QAction* m_openPanel;
};
