#pragma once

#include <QString>

#include <optional>

class ClipItem;
struct RunningApp;
class KeyboardSynth;
class Pasteboard;
class UrlOpener;

// Hands a clip back to the desktop: puts it on the clipboard in the form
// that suits its kind, synthesises the paste keystroke (Command-V, that is
// Ctrl+V, or what pastes in a terminal) for the application that has the
// keyboard, and opens the help page about pasting where the user reads what
// direct pasting needs. Holds nothing between calls.
class PasteService {
public:
    // The keys that paste in a program. Terminals take Ctrl+V as a key of
    // their own (bash inserts the next key literally): most paste the
    // clipboard with Ctrl+Shift+V; XTerm and urxvt paste the primary
    // selection with Shift+Insert.
    enum class PasteKeys { controlV, controlShiftV, shiftInsert };

    // The three must outlive the service.
    PasteService(Pasteboard& pasteboard, KeyboardSynth& keyboard, UrlOpener& browser);

    // Replaces the whole clipboard by the clip:
    // - text, link, colour and unknown kinds: one item with the RTF (unless
    //   `plainText`) and the text, an empty text when the clip has none;
    // - image: one item with the PNG as stored and, when the bytes decode,
    //   its TIFF encoding; nothing without image bytes;
    // - file: the file URLs, or with `plainText` the paths, one per line.
    void write(const ClipItem& item, bool plainText) const;
    // The keys that paste into `target`: a terminal is known by its desktop
    // entry, else by its identifier; Ctrl+V for everything else.
    static PasteKeys pasteKeys(const std::optional<RunningApp>& target);
    // Makes the clip's text the primary selection as well, for programs that
    // paste it; false when the clip has no text form or the session no
    // primary selection.
    bool writeSelection(const ClipItem& item) const;
    // Posts one press of the paste keys: the key down, then up, each with
    // only its modifiers (Command-V by default).
    void sendPasteKeystroke(PasteKeys keys = PasteKeys::controlV) const;
    // Whether synthesised keystrokes reach other applications now (the X
    // server offers XTest, the compositor a virtual keyboard, or the user
    // allowed the desktop's remote control).
    bool isAccessibilityTrusted() const;
    // Where the desktop asks the user whether Paxlet may type keys: asks,
    // once; the answer shows later in isAccessibilityTrusted().
    void requestAccess() const;
    // Where the user refused that: whether asking again is possible now, and
    // asking again, at the user's request.
    bool canAskAgain() const;
    void askAgain() const;
    // Why direct pasting does not work now, in German; empty when it does or
    // the help says all there is.
    QString unavailableReason() const;
    // Opens the help page about pasting.
    void openAccessibilitySettings() const;

private:
    Pasteboard& m_pasteboard;
    KeyboardSynth& m_keyboard;
    UrlOpener& m_browser;
};
