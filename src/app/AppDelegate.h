#pragma once

#include "DesktopBackend.h"
#include "UpdateController.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class AppActivation;
class AppSettings;
class ClipStore;
class ClipboardMonitor;
class FileRevealer;
class FolderMirror;
class HotKeyManager;
class ImageTextRecognition;
class KeyVault;
class LoginItem;
class PanelController;
class PasteService;
class SettingsWindowController;
class SoundPlayer;
class SyncController;
class SyncKeyLoader;
class SyncPasswordEntry;
class UrlOpener;

// The composition root: owns every object of the running system and wires
// them. The life of a run has three stages: build() makes the objects and
// opens the store (or reports that it cannot), start() sets everything in
// motion, shutdown() stops it again before the application quits.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // Creates the update framework over the updater's settings.
    using UpdaterFactory = UpdateController::FrameworkFactory;

    // `defaults` is the settings file and must outlive the delegate;
    // `desktop` the backend of this session. The updater starts at once, on
    // its own schedule.
    AppDelegate(QSettings& defaults, DesktopBackend desktop, const UpdaterFactory& updater,
                QObject* parent = nullptr);
    ~AppDelegate() override;

    // Decides about mirroring, opens the store and builds the monitor, the
    // panel and the mirror. False when the store could not be opened; the
    // alert has been shown and the application must end. A store another
    // program holds locked is not reported as damaged: its alert offers to
    // try again.
    bool build();
    // Prunes the history, starts recording, mirroring, recognising the text
    // in images and pruning every hour, registers the hot key, and on the
    // first launch opens the settings window (and, on a desktop without a
    // tray, says once how the settings are reached).
    void start();
    // Stops recording and the timers, writes what is pending and releases
    // the hot key; for the application's aboutToQuit.
    void shutdown();
    // build() and then start(): the whole launch sequence.
    bool applicationDidFinishLaunching();

    AppSettings& settings() const { return *m_settings; }
    HotKeyManager& hotKeys() const { return *m_hotKeys; }
    KeyboardLayout& keyboardLayout() const { return *m_desktop.keyboardLayout; }
    SyncController& sync() const { return *m_sync; }
    UpdateController& updates() const { return *m_updates; }
    UrlOpener& browser() const { return *m_browser; }
    Notifier& notifier() const { return *m_desktop.notifier; }
    Pasteboard& pasteboard() const { return *m_desktop.pasteboard; }
    ClipStore* store() const { return m_store.get(); }
    ClipboardMonitor* monitor() const { return m_monitor.get(); }
    ImageTextRecognition* recognition() const { return m_recognition.get(); }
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
    bool openStore(const std::optional<QString>& container);
    // Asks whether to try again; false for "Beenden".
    bool askRetryBusyStore(const QString& description);
    void showStoreFailure(const QString& description);
    void startHotKey();
    void showSettingsOnFirstLaunch();

    QSettings& m_defaults;
    DesktopBackend m_desktop;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<UrlOpener> m_browser;
    std::unique_ptr<FileRevealer> m_fileManager;
    std::unique_ptr<SoundPlayer> m_sounds;
    std::unique_ptr<LoginItem> m_loginItem;
    std::unique_ptr<AppActivation> m_activation;
    std::unique_ptr<UpdateController> m_updates;
    std::unique_ptr<HotKeyManager> m_hotKeys;
    std::shared_ptr<KeyVault> m_vault; // shared with a key still being read when the run ends
    std::unique_ptr<SyncPasswordEntry> m_passwordEntry;
    std::unique_ptr<SyncController> m_sync;
    std::unique_ptr<ClipStore> m_store;
    std::unique_ptr<ClipboardMonitor> m_monitor;
    std::unique_ptr<PasteService> m_pasteService;
    std::unique_ptr<PanelController> m_panel;
    std::unique_ptr<SettingsWindowController> m_settingsWindow; // built on first request
    std::unique_ptr<FolderMirror> m_mirror;                     // after the store: ends before it
    std::unique_ptr<ImageTextRecognition> m_recognition;        // likewise
    std::unique_ptr<SyncKeyLoader> m_keyLoader;                 // ends first: makes no mirror after that
    QTimer m_retentionTimer;
};
