#pragma once

#include "FrontmostAppLookup.h"
#include "PointerWatch.h"
#include "WindowFocus.h"
#include "PasteService.h"
#include "ClipItem.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

class AppSettings;
class ClipPanel;
class ClipStore;
class ClipboardMonitor;
class Compositor;
class FileRevealer;
class KeyboardLayout;
class KeyboardSynth;
class PanelModel;
class PanelView;
class Pasteboard;
class QKeyEvent;
class SoundPlayer;
class UrlOpener;

// Owns the floating panel: creates its window and model, places it on the
// screen under the mouse pointer, remembers the window that was active
// before, reads the keyboard while the panel is shown, hides it when the
// user goes elsewhere, and pastes or copies the chosen clip.
//
// Keys are read through an application-wide event filter that exists only
// while the panel is shown and reads each key press once, before the panel's
// widgets see it; the key table speaks in Qt keys, with Ctrl as Command,
// except for the digit row, which counts by the keys' places.
class PanelController : public QObject {
    Q_OBJECT

public:
    // The desktop behind the panel; everything must outlive the controller.
    struct Desktop {
        Pasteboard& pasteboard;
        KeyboardSynth& keyboard;
        UrlOpener& browser;
        FileRevealer& fileManager;
        SoundPlayer& sounds;
        WindowFocus& windows;
        FrontmostAppLookup& frontmost;
        PointerWatch& pointer;
        const Compositor& compositor;
        const KeyboardLayout& keyboardLayout;
    };

    // `openSettings` opens the settings window.
    PanelController(ClipStore& store, ClipboardMonitor& monitor, AppSettings& settings, Desktop desktop,
                    std::function<void()> openSettings, QObject* parent = nullptr);
    ~PanelController() override;

    // Shows the panel unless it is shown already.
    void show();
    // Hides the panel if it is shown.
    void hide();
    bool isShown() const;

    // The panel's frame on a screen whose area free of panels and docks is
    // `visibleFrame`: 10 points in from the left and right edges, 360
    // points high, centred vertically (halves rounded away from zero).
    static QRect frameFor(const QRect& visibleFrame);

    // The key table. True when the key press is consumed.
    bool handleKey(const QKeyEvent& event);

    PanelModel& model() const { return *m_model; }
    ClipPanel& panel() const { return *m_panel; }
    // The window that was active when the panel was last shown, unless it
    // was one of Paxlet's own.
    std::optional<WindowFocus::WindowId> previousApp() const { return m_previousApp; }
    // Whether the key filter and the activation and click watches are
    // installed.
    bool hasMonitors() const { return m_monitorsInstalled; }

    // The panel's height on a desktop with the design's text size; it grows
    // with larger text (PanelStyle::textScale), up to the screen's height.
    static constexpr int panelHeight = 360;
    static constexpr int margin = 10;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paste(const ClipRef& item, bool plainText);
    void copy(const ClipRef& item);
    void copyText(const QString& text);
    // Puts the clip on the clipboard without recording it again and moves
    // it to the top of the history.
    void writeBack(const ClipRef& item, bool plainText);
    // Sends the keys that paste into the program now in front.
    void sendPasteKeys(const ClipRef& item);
    bool handleCommandKey(const QKeyEvent& event, bool shift);
    void installMonitors();
    void removeMonitors();
    void prepareFirstShow();
    void placeUnderMouse();

    ClipStore& m_store;
    ClipboardMonitor& m_monitor;
    AppSettings& m_settings;
    Desktop m_desktop;
    PasteService m_pasteService;
    std::function<void()> m_openSettings;
    std::unique_ptr<PanelModel> m_model;
    std::unique_ptr<ClipPanel> m_panel;
    PanelView* m_view;
    std::optional<WindowFocus::WindowId> m_previousApp;
    bool m_monitorsInstalled = false;
};
