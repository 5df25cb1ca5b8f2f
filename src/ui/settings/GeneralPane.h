#pragma once

#include "Confirmation.h"
#include "Pane.h"
#include "Retention.h"

#include <functional>

class AppSettings;
class Hint;
class HotKeyManager;
class KeyboardLayout;
class LoginItem;
class Pasteboard;
class QCheckBox;
class QComboBox;
class QTimer;
class StatusRow;

// The "Allgemein" tab: opening at login, the shortcut that summons the
// panel, sound effects, how long the history is kept and clearing it.
// Shortening the retention and clearing the history ask first. While
// recording is interrupted (checked on every tick of the window's refresh
// timer), the tab says so at its top.
class GeneralPane : public Pane {
    Q_OBJECT
public:
    GeneralPane(AppSettings& settings, HotKeyManager& hotKeys, KeyboardLayout& keyboard, LoginItem& loginItem,
                const Pasteboard& pasteboard, const QTimer& refresh, UrlOpener& browser,
                std::function<void()> onClearHistory,
                std::function<void(Retention)> onRetentionChanged, QWidget* parent = nullptr);

    // Asks before a destructive step; an alert unless replaced.
    std::function<bool(const Confirmation&)> confirm;

    // Registers or unregisters the login item, then shows its actual state;
    // when that differs from the wish, the fallen-back state is applied once
    // more, and the message shown is the outcome of that last attempt.
    void setLaunchAtLogin(bool enabled);
    // The retention menu's choice: a shorter retention is only stored, and
    // the history pruned at once, after confirmation; an equal or longer one
    // (or unlimited) is stored at once.
    void chooseRetention(Retention retention);
    // The "Verlauf leeren …" button: clears after confirmation.
    void clearHistory();

    // Whether `candidate` keeps clips a shorter time than `current`;
    // unlimited is longer than every period.
    static bool isShorter(Retention candidate, Retention current);

private:
    void addManualBinding(HotKeyManager& hotKeys, const KeyboardLayout& keyboard, const QTimer& refresh);
    void enterManualBinding(HotKeyManager& hotKeys, const KeyboardLayout& keyboard, Hint* result);
    void removeManualBinding(HotKeyManager& hotKeys, Hint* result);
    void showRetention();
    void showRecording();

    AppSettings& m_settings;
    LoginItem& m_loginItem;
    std::function<void()> m_onClearHistory;
    std::function<void(Retention)> m_onRetentionChanged;
    QCheckBox* m_launchAtLogin;
    Hint* m_loginError;
    QComboBox* m_retention;
    const Pasteboard& m_pasteboard;
    StatusRow* m_recording;
    Hint* m_recordingHint;
};
