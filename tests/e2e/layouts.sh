#!/bin/sh
# Keyboard layouts with the real application. The panel's digit keys act on
# the digit row by the keys' places: on German, Ctrl+Shift+2 and
# Ctrl+Shift+6 paste the 2nd and 6th clip as plain text; on French AZERTY,
# Ctrl with the 2 key (é there) pastes the 2nd. The hot key stays on its key
# through layout switches: on Dvorak the key that is V on a US keyboard
# types K, and Ctrl+Alt with that key opens the panel.
. "$(dirname "$0")/lib.sh"
e2e_setup
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

e2e_paste_target
e2e_start_paxlet
for n in 7 6 5 4 3 2 1; do
    e2e_copy_text "clip $n"
    e2e_expect_eventually 5 "copied: clip $n" "SELECT count(*) FROM ClipItem WHERE text = 'clip $n'" 1
done

# The history reads clip 1 … clip 7; a paste moves the clip to the front.
setxkbmap de
e2e_open_panel
xdotool key ctrl+shift+2
e2e_expect_field "de: Ctrl+Shift+2 pastes the 2nd clip" "clip 2"
# Now clip 2, clip 1, clip 3, clip 4, clip 5, clip 6, clip 7.
e2e_open_panel
xdotool key ctrl+shift+6
e2e_expect_field "de: Ctrl+Shift+6 pastes the 6th clip" "clip 2clip 6"

# Now clip 6, clip 2, clip 1, …
setxkbmap fr
e2e_open_panel
xdotool key ctrl+eacute
e2e_expect_field "fr: Ctrl with the 2 key pastes the 2nd clip" "clip 2clip 6clip 2"

# Dvorak: the hot key is the place, not the letter.
setxkbmap us dvorak
e2e_open_panel ctrl+alt+k
xdotool key Escape
e2e_expect_hidden "dvorak: Ctrl+Alt with the V place opens the panel, Escape closes it"
e2e_activate "$E2E_TARGET"
xdotool key ctrl+alt+v
sleep 1
e2e_expect "dvorak: Ctrl+Alt+V (another key there) does not open it" "$(e2e_panel_window || echo hidden)" "hidden"

# Switching back and forth keeps the hot key.
setxkbmap us
setxkbmap de
setxkbmap us
e2e_open_panel
xdotool key Escape
e2e_expect_hidden "us → de → us: the hot key still opens the panel"
e2e_expect "no log line about the hot key" "$(grep -c 'Tastenkürzel' "$E2E_PAXLET_ERR" || true)" "0"

e2e_finish
