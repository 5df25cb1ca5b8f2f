#include "FakeInputKeyboardSynth.h"

#include "EvdevKeyEvents.h"
#include "WaylandKeyboard.h"

#include "fake-input-client.h"

FakeInputKeyboardSynth::FakeInputKeyboardSynth(WaylandKeyboard& keyboard) : m_keyboard(keyboard) {}

bool FakeInputKeyboardSynth::isAvailable()
{
    return m_keyboard.fakeInput() != nullptr;
}

QString FakeInputKeyboardSynth::unavailableReason() const
{
    if (m_keyboard.fakeInput())
        return {};
    return QStringLiteral("Paxlet wurde nicht über seinen Starter geöffnet; KWin erlaubt Tastendrücke nur dann. "
                          "Beende Paxlet und öffne es über das Anwendungsmenü (den installierten Starter "
                          "„Paxlet“, der das Programm mit vollem Pfad nennt). Bis dahin steht der gewählte "
                          "Eintrag in der Zwischenablage, und du fügst ihn mit Strg+V selbst ein.");
}

void FakeInputKeyboardSynth::postKey(QKeyCombination keys, bool down)
{
    if (!isAvailable())
        return;
    org_kde_kwin_fake_input* fakeInput = m_keyboard.fakeInput();
    if (!m_authenticated) {
        org_kde_kwin_fake_input_authenticate(fakeInput, "Paxlet",
                                             "Fügt den gewählten Eintrag mit Strg+V in das aktive Programm ein");
        m_authenticated = true;
    }
    for (const EvdevKeyEvents::KeyEvent& event : EvdevKeyEvents::events(m_keyboard.keymap(), keys, down)) {
        org_kde_kwin_fake_input_keyboard_key(fakeInput, event.code,
                                             event.pressed ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                           : WL_KEYBOARD_KEY_STATE_RELEASED);
    }
    wl_display_flush(m_keyboard.display());
}
