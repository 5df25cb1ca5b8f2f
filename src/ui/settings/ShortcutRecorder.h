#pragma once

#include <QWidget>

class AppSettings;
class HotKeyManager;
class KeyboardLayout;
class QKeyEvent;
class QLabel;
class QPushButton;

// The control that sets the shortcut which summons the panel: a button
// showing the shortcut as the active layout writes it; pressing it starts
// recording and the next key press with Ctrl, Alt or Super becomes the
// shortcut in the settings, kept by the key's place on the keyboard. While recording the global hot key is switched
// off and every key press of the application comes here, so the current
// combination can be recorded again; Escape cancels. Beside the button: a
// hint while recording, otherwise a "Standard" link when the shortcut is not
// the default one.
class ShortcutRecorder : public QWidget {
    Q_OBJECT

public:
    // `settings`, `hotKeys` and `keyboard` must outlive the control.
    ShortcutRecorder(AppSettings& settings, HotKeyManager& hotKeys, KeyboardLayout& keyboard,
                     QWidget* parent = nullptr);
    ~ShortcutRecorder() override;

    bool isRecording() const { return m_recording; }

signals:
    // A key press was refused (no Ctrl, Alt or Super held, or a key the
    // settings cannot keep) with the system beep; recording goes on.
    void refused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void start();
    void stop();
    void record(const QKeyEvent& event);
    void refresh();

    AppSettings& m_settings;
    HotKeyManager& m_hotKeys;
    KeyboardLayout& m_keyboard;
    QPushButton* m_button;
    QLabel* m_escapeHint;
    QPushButton* m_resetButton;
    bool m_recording = false;
};
