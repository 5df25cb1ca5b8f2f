#!/bin/sh
# The whole application with a system tray (trayer as the tray host): the
# tray menu and each of its items; a user's journey from copying in one
# window to pasting in another.
. "$(dirname "$0")/lib.sh"
e2e_setup
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

e2e_spawn trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true \
    --transparent false --tint 0x303030
tray_ready() { xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null && xdotool search --class trayer >/dev/null; }
if ! e2e_wait_for 10 tray_ready; then
    e2e_log "trayer did not start"
    exit 1
fi

e2e_start_paxlet

settings_window() { xdotool search --onlyvisible --name '^Allgemein .* Paxlet$' 2>/dev/null | head -n 1 | grep .; }
if e2e_wait_for 5 settings_window; then e2e_log "ok   the first launch opens the settings window"; else
    e2e_expect "the first launch opens the settings window" "no window" "Allgemein"; fi
e2e_screenshot first-launch-settings
e2e_expect_on_screen "the settings show the hot key" "Strg+Alt+V" "$(settings_window)"

panel_opens_with() {
    xdotool key "$1"
    if e2e_wait_for 2 e2e_panel_window; then
        xdotool key Escape
        e2e_wait_for 5 e2e_panel_hidden
        echo opens
    else
        echo "does not open"
    fi
}

# Recording a new shortcut in the settings moves the hot key.
settings=$(settings_window)
e2e_activate "$settings"
xdotool mousemove --window "$settings" 223 120 click 1
sleep 0.5
xdotool key ctrl+shift+b
# Stored as JSON; B is key code 11.
recorded() { grep -q 'keyCode\\":11' "$XDG_CONFIG_HOME/Paxlet/Paxlet.conf"; }
e2e_wait_for 5 recorded || e2e_log "the recorded shortcut was not stored"
e2e_screenshot shortcut-recorded
e2e_expect "the old hot key no longer opens the panel" "$(panel_opens_with ctrl+alt+v)" "does not open"
e2e_expect "the new hot key opens the panel" "$(panel_opens_with ctrl+shift+b)" "opens"
xdotool windowclose "$settings" 2>/dev/null || xdotool windowunmap "$settings"
settings_closed() { ! settings_window >/dev/null; }
e2e_wait_for 5 settings_closed || e2e_log "the settings window stays open"

# The icon sits alone in the tray; a click on it opens the menu.
paxlet_windows() { xdotool search --onlyvisible --classname '^paxlet$' 2>/dev/null | wc -l; }
more_windows_than() { [ "$(paxlet_windows)" -gt "$1" ]; }
# The menu is a window of its own; a click that arrives while another
# window is still going away may be lost, so the click is tried up to
# three times.
open_menu() {
    local tray windows attempt
    tray=$(xdotool search --class trayer | tail -n 1)
    eval "$(xdotool getwindowgeometry --shell "$tray" | sed 's/^/local_/')"
    for attempt in 1 2 3; do
        windows=$(paxlet_windows)
        xdotool mousemove $((local_X + local_WIDTH / 2)) $((local_Y + local_HEIGHT / 2)) click 1
        if e2e_wait_for 3 more_windows_than "$windows"; then
            sleep 0.2
            return 0
        fi
    done
    e2e_log "FAIL the tray menu did not open"
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

# menu_item N: opens the menu and chooses its Nth enabled item.
menu_item() {
    open_menu
    xdotool key --delay 50 $(yes Down | head -n "$1") Return
}

clips() { e2e_sql "SELECT count(*) FROM ClipItem"; }
unpinned() { e2e_sql "SELECT count(*) FROM ClipItem WHERE pinboard IS NULL"; }

open_menu
e2e_screenshot tray-menu
e2e_expect_on_screen "the menu names the hot key in its key column" "Ablage öffnen Strg+Umschalt+B"
menu_text=$(e2e_screen_text root | tr '\n' ' ')
case "$menu_text" in
*"Strg+Q"* | *"Strg+,"*) e2e_expect "the menu shows no key but the hot key" "$menu_text" "no Strg+Q, no Strg+," ;;
*) e2e_log "ok   the menu shows no key but the hot key" ;;
esac
xdotool key Escape

# "Ablage öffnen" shows the panel.
menu_item 1
if e2e_wait_for 5 e2e_panel_window; then e2e_log "ok   the first item shows the panel"; else
    e2e_expect "the first item shows the panel" "hidden" "shown"; fi
xdotool key Escape
e2e_wait_for 5 e2e_panel_hidden

# "Verlauf leeren …": "Abbrechen" keeps the history, "Leeren" clears it.
e2e_copy_text "ein Eintrag"
e2e_expect_eventually 5 "copied" "SELECT count(*) FROM ClipItem WHERE text = 'ein Eintrag'" 1
before=$(clips)
alert_shown() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "Verlauf leeren?" ]; }
menu_item 3
if ! e2e_wait_for 5 alert_shown; then e2e_log "FAIL no alert"; E2E_FAILURES=$((E2E_FAILURES + 1)); fi
e2e_screenshot clear-history-alert
xdotool key Escape
sleep 0.5
e2e_expect "Abbrechen keeps the history" "$(clips)" "$before"
menu_item 3
e2e_wait_for 5 alert_shown || true
# "Abbrechen" is the default button; "Leeren" comes before it.
xdotool key shift+Tab space
e2e_expect_eventually 5 "Leeren removes the unpinned clips" "SELECT count(*) FROM ClipItem WHERE pinboard IS NULL" 0

# A user's journey: write and copy a sentence in one application, then
# paste it from the panel into another.
# start_target NAME: opens a text field window that reports its text to
# NAME.out and has the keyboard; sets TARGET to its window.
start_target() {
    e2e_spawn sh -c 'exec "$1" >"$2"' target "$E2E_BIN/paste-target" "$E2E_TMP/$1.out"
    e2e_wait_for 10 grep -q '^ready' "$E2E_TMP/$1.out"
    TARGET=$(xdotool getactivewindow)
}
start_target first
xdotool type --delay 20 "Treffen am Donnerstag um 10 Uhr"
xdotool key ctrl+a ctrl+c
e2e_expect_eventually 5 "the copy in the first window is recorded" \
    "SELECT count(*) FROM ClipItem WHERE text = 'Treffen am Donnerstag um 10 Uhr'" 1
e2e_screenshot journey-1-copied
start_target second
xdotool key ctrl+shift+b
e2e_wait_for 5 e2e_panel_window || true
sleep 0.3
xdotool type --delay 30 "donnerstag"
sleep 0.3
e2e_screenshot journey-2-panel
xdotool key Return
pasted() { tail -n 1 "$E2E_TMP/second.out" | grep -q '^Treffen%20am%20Donnerstag%20um%2010%20Uhr$'; }
if e2e_wait_for 5 pasted; then e2e_log "ok   the clip arrives in the second window"; else
    e2e_expect "the clip arrives in the second window" "$(tail -n 1 "$E2E_TMP/second.out")" "Treffen…"; fi
e2e_expect "the second window is active" "$(xdotool getactivewindow)" "$TARGET"
e2e_screenshot journey-3-pasted

# "Paxlet beenden", the last item, quits.
open_menu
xdotool key --delay 50 Up Return
if e2e_wait_for 5 sh -c '! kill -0 "$1" 2>/dev/null' quit "$E2E_PAXLET_PID"; then
    e2e_log "ok   the last item quits"
else
    e2e_expect "the last item quits" "running" "ended"
fi

# The second launch keeps the recorded shortcut and opens no settings.
e2e_spawn "$PAXLET_BIN"
tray_icon_shown() { [ "$(paxlet_windows)" -ge 1 ]; }
e2e_wait_for 10 tray_icon_shown || e2e_log "no window of the second launch"
sleep 1
e2e_expect "the second launch opens no settings window" "$(settings_window || echo none)" "none"
e2e_expect "the recorded hot key is kept" "$(panel_opens_with ctrl+shift+b)" "opens"

e2e_finish
