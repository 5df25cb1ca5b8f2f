#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class AppSettings;
class ClipStore;
class ClipboardMonitor;
class FileRevealer;
class FrontmostAppLookup;
class HotKeyService;
class KeyboardSynth;
class LoginItem;
class Mirror;
class PanelController;
class PasteService;
class Pasteboard;
class SettingsWindowController;
class SoundPlayer;
class UrlOpener;
class WindowFocus;

// Builds the running system once the application has started: decides about
// mirroring, opens the store (or reports that it cannot), prunes the history
// at launch and every hour, and starts recording the clipboard.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence. False when the store could not be opened; the
    // alert has been shown and the application must end.
    bool applicationDidFinishLaunching();

    ClipStore* store() const { return m_store.get(); }
    ClipboardMonitor* monitor() const { return m_monitor.get(); }
    SettingsWindowController* settingsWindow() const { return m_settingsWindow.get(); }
    PanelController* panel() const { return m_panel.get(); }

    // Opens the settings window; nothing before the store is open.
    void showSettings();
    // Asks, then clears the history (every clip that is not pinned).
    void confirmClearHistory();

    // The mirroring container for this run: only when this build can mirror
    // and the user turned mirroring on.
    static std::optional<QString> cloudContainer(bool availableInBuild, bool syncEnabled);

    static constexpr int retentionIntervalMs = 3600 * 1000;

private:
    void showStoreFailure(const QString& description);
    void createPanel();
    void startHotKey();

    AppSettings& m_settings;
    std::unique_ptr<ClipStore> m_store;
    std::unique_ptr<Pasteboard> m_pasteboard;
    std::unique_ptr<FrontmostAppLookup> m_frontmost;
    std::unique_ptr<SoundPlayer> m_sounds;
    std::unique_ptr<ClipboardMonitor> m_monitor;
    std::unique_ptr<KeyboardSynth> m_keyboard;
    std::unique_ptr<UrlOpener> m_browser;
    std::unique_ptr<FileRevealer> m_fileManager;
    std::unique_ptr<WindowFocus> m_windows;
    std::unique_ptr<PanelController> m_panel;
    std::unique_ptr<HotKeyService> m_hotKeyService;
    std::unique_ptr<PasteService> m_pasteService;
    std::unique_ptr<LoginItem> m_loginItem;
    std::unique_ptr<SettingsWindowController> m_settingsWindow; // built on first request
    std::unique_ptr<Mirror> m_mirror; // after the store: ends before it
    QTimer m_retentionTimer;
};
