#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

class AppSettings;
class ClipStore;
class HotKeyManager;
class KeyboardLayout;
class LoginItem;
class Pane;
class PasteService;
class Pasteboard;
class QActionGroup;
class QWidget;
class SyncController;
class UpdateController;
class UrlOpener;
class WindowApps;

// The settings window: one window with five tabs as toolbar buttons
// (icon above label) for the general, pasting, rules, sync and updates
// panes. Everything is built once, in the constructor, and kept; closing
// the window only hides it. The window takes the size of the selected pane
// and the tab's label as its title.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    enum Tab { general, pasting, rules, sync, updates };

    // Each object must outlive the controller. Clearing the history and
    // applying a shorter retention act on `store`.
    SettingsWindowController(AppSettings& settings, HotKeyManager& hotKeys, KeyboardLayout& keyboard,
                             ClipStore& store, SyncController& sync, UpdateController& updates, PasteService& paste,
                             const Pasteboard& pasteboard, LoginItem& loginItem,
                             WindowApps& windowApps, UrlOpener& browser, QObject* parent = nullptr);
    ~SettingsWindowController() override;

    // Brings the window to the front, centred on the screen under the
    // pointer when it was not visible, with no control focused.
    void show();
    // Shows the tab's pane, titles and sizes the window after it and
    // focuses no control; the toolbar buttons call this.
    void selectTab(Tab tab);
    Tab selectedTab() const;

    QWidget* window() const { return m_window.get(); }
    Pane* pane(Tab tab) const;

protected:
    // Runs the window's refresh timer while the window is shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusNothingLater();

    std::unique_ptr<QWidget> m_window;
    QTimer m_refresh;
    QActionGroup* m_tabs;
    QList<Pane*> m_panes;
};
