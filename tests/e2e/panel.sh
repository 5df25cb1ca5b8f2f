#!/bin/sh
# The panel of the real application: the hot key shows it on the screen under
# the pointer without taking the active window away; typing filters, the
# arrows select, Return pastes into the window that was active before and
# the history gains no clip from that; Escape clears, then closes; Ctrl+2
# pastes the second clip; Shift+Return pastes plain text; a screenshot is
# found by the words recognised in it; a click into the
# panel keeps it, a click into another window reaches that window and
# closes the panel, also after a menu of the panel was open; Paxlet's own
# window becoming active keeps the panel, going back to the other window
# closes it; a hot key held by another client is logged and the application
# keeps running.
. "$(dirname "$0")/lib.sh"
e2e_setup
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

e2e_paste_target
# Above the area the panel covers, so that a click can reach it.
xdotool windowmove --sync "$E2E_TARGET" 400 20

e2e_start_paxlet
for text in "erster Eintrag" "zweiter Eintrag" "dritter Eintrag"; do
    e2e_copy_text "$text"
    e2e_expect_eventually 5 "copied: $text" "SELECT count(*) FROM ClipItem WHERE text = '$text'" 1
done
clips=$(e2e_sql "SELECT count(*) FROM ClipItem")

# Shown on the screen under the pointer (1280 x 800, no panels): 10 points
# in from both sides, 360 high, centred vertically.
xdotool mousemove 600 300
e2e_open_panel
panel=$(e2e_panel_window)
geometry=$(xwininfo -id "$panel" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x","y" "w"x"h}')
e2e_expect "panel geometry" "$geometry" "10,220 1260x360"
e2e_expect "the previous window stays active" "$(xdotool getactivewindow)" "$E2E_TARGET"
e2e_screenshot panel-shown

# Typing filters, Right selects the second card, Return pastes it.
xdotool type --delay 30 "Eintrag"
sleep 0.3
e2e_screenshot panel-filtered
xdotool key Right Return
e2e_expect_hidden "Return closes the panel"
e2e_expect_field "Return pastes the selected clip" "zweiter Eintrag"
sleep 1
e2e_expect "the paste is not recorded again" "$(e2e_sql "SELECT count(*) FROM ClipItem")" "$clips"
e2e_expect "the pasted clip moved to the top" "$(e2e_newest text)" "zweiter Eintrag"

# Escape clears the search first, then closes.
e2e_open_panel
xdotool type --delay 30 "xyz"
xdotool key Escape
sleep 0.5
e2e_expect "Escape with a search keeps the panel" "$(e2e_panel_window >/dev/null && echo shown)" "shown"
xdotool key Escape
e2e_expect_hidden "a second Escape closes the panel"

# Ctrl+2: the second clip of the history ("dritter Eintrag", below the
# pasted one).
e2e_open_panel
xdotool key ctrl+2
e2e_expect_field "Ctrl+2 pastes the second clip" "zweiter Eintragdritter Eintrag"

# Shift+Return writes the plain text only.
e2e_offer "text/plain=fetter Text" "text/rtf={\\rtf1 {\\b fetter Text}}"
e2e_expect_eventually 5 "rich text copied" "SELECT count(*) FROM ClipItem WHERE rtfData IS NOT NULL" 1
clips=$(e2e_sql "SELECT count(*) FROM ClipItem")
e2e_open_panel
xdotool key shift+Return
e2e_expect_field "Shift+Return pastes the text" "zweiter Eintragdritter Eintragfetter Text"
e2e_expect "Shift+Return offers no rich text" \
    "$(xclip -o -selection clipboard -t TARGETS | grep -c -e 'text/rtf' -e 'application/rtf' || true)" "0"
sleep 1
e2e_expect "no clip from pasting" "$(e2e_sql "SELECT count(*) FROM ClipItem")" "$clips"

# A screenshot is found by the words in it once they were recognised, also
# behind a text copied later: two of them and Return choose it.
convert -size 900x120 xc:'#f6f5f4' -font DejaVu-Sans -pointsize 20 -fill '#241f31' \
    -annotate +30+50 'Rechnung 4711 vom 12. Juni' "$E2E_TMP/invoice.png"
e2e_copy_file "$E2E_TMP/invoice.png" image/png
e2e_expect_eventually 120 "the words in a screenshot are recognised" \
    "SELECT recognizedText FROM ClipItem WHERE kindRaw = 'image'" "Rechnung 4711 vom 12. Juni"
e2e_copy_text "danach kopiert"
e2e_expect_eventually 5 "copied after the screenshot" "SELECT count(*) FROM ClipItem WHERE text = 'danach kopiert'" 1
e2e_open_panel
xdotool type --delay 30 "rechnung 4711"
sleep 0.3
xdotool key Return
e2e_expect_hidden "Return closes the panel"
e2e_expect "the search found the screenshot" "$(e2e_newest kindRaw)" "image"

# Clicks: into the panel it stays; into another window, that window gets
# the press (no second click needed) and the panel closes.
presses() { grep -c '^#press 1' "$E2E_TARGET_OUT" || true; }
presses_are() { [ "$(presses)" = "$1" ]; }
expect_press() {
    if e2e_wait_for 5 presses_are "$2"; then e2e_log "ok   $1"; else e2e_expect "$1" "$(presses)" "$2"; fi
}
e2e_open_panel
xdotool mousemove 1200 500 click 1
sleep 0.5
e2e_expect "a click into the panel keeps it" "$(e2e_panel_window >/dev/null && echo shown)" "shown"
xdotool mousemove --window "$E2E_TARGET" 20 20 click 1
e2e_expect_hidden "a click elsewhere closes the panel"
expect_press "the click reaches the other window" 1
e2e_screenshot panel-closed

# The same after the card menu was open and closed again.
e2e_open_panel
xdotool mousemove 120 420 click 3
sleep 0.5
e2e_screenshot panel-menu
xdotool key Escape
sleep 0.3
e2e_expect "closing the menu keeps the panel" "$(e2e_panel_window >/dev/null && echo shown)" "shown"
xdotool mousemove --window "$E2E_TARGET" 30 20 click 1
e2e_expect_hidden "after a menu, a click elsewhere closes the panel"
expect_press "after a menu, the click reaches the other window" 2

# Paxlet's own settings window becoming active keeps the panel (on the
# first launch, its request may reach the window manager only after the
# panel was opened); going back to the other window closes it.
e2e_open_panel
"$PAXLET_BIN" --settings 2>/dev/null
e2e_wait_for 5 sh -c 'xdotool getactivewindow getwindowname | grep -q "^Allgemein .* Paxlet$"'
sleep 0.5
e2e_expect "Paxlet's own window becoming active keeps the panel" "$(e2e_panel_window >/dev/null && echo shown)" "shown"
xdotool windowactivate "$E2E_TARGET"
e2e_expect_hidden "going back to the other window closes the panel"

# Launching Paxlet again shows the running one's panel.
"$PAXLET_BIN" 2>/dev/null
if e2e_wait_for 5 e2e_panel_window; then e2e_log "ok   a second launch shows the panel"; else
    e2e_expect "a second launch shows the panel" "hidden" "shown"; fi
xdotool key Escape
e2e_expect_hidden "Escape closes it"

# Another client holds the hot key: logged, and Paxlet runs on.
e2e_stop "$E2E_PAXLET_PID"
holder_out="$E2E_TMP/holder.out"
e2e_spawn sh -c 'exec "$1" 120 >"$2"' holder "$E2E_BIN/paxlet_hotkey_probe" "$holder_out"
e2e_wait_for 10 grep -q '^registered' "$holder_out"
e2e_start_paxlet
sleep 1
e2e_expect "refused hot key logged" "$(grep -c 'Tastenkürzel Strg+Alt+V konnte nicht registriert werden (10)' "$E2E_PAXLET_ERR")" "1"
e2e_expect "Paxlet runs on" "$(kill -0 "$E2E_PAXLET_PID" && echo running)" "running"

e2e_finish
