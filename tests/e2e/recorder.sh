#!/bin/sh
# The shortcut recorder on a real X display: while it records, the current
# hot key and a window-manager shortcut (openbox's Ctrl+Alt+Right switches
# desktops) reach the recorder instead, and the window manager's combination
# then cannot be held as the hot key (BadAccess, logged); afterwards the hot
# key follows the recorded shortcut; Escape cancels and switches the hot key
# on again. On German the recorder takes Ö and the hot key follows the key
# through layout switches.
. "$(dirname "$0")/lib.sh"
e2e_setup

out="$E2E_TMP/recorder.out"
err="$E2E_TMP/recorder.err"
e2e_spawn sh -c 'exec "$1" 120 >"$2" 2>"$3"' recorder "$E2E_BIN/paxlet_recorder_probe" "$out" "$err"
if ! e2e_wait_for 10 grep -q '^ready' "$out"; then
    e2e_log "the recorder did not start with the hot key held"
    exit 1
fi
e2e_wait_for 10 xdotool search --onlyvisible --name '^Recorder probe$'
window=$(xdotool search --onlyvisible --name '^Recorder probe$' | head -n 1)

count() { grep -c "^$1" "$out" || true; }
count_at_least() { [ "$(count "$1")" -ge "$2" ]; }
# wait_count LINE N: waits until N lines start with LINE.
wait_count() {
    if ! e2e_wait_for 5 count_at_least "$1" "$2"; then
        e2e_log "FAIL no $2. line \"$1\""
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

start_recording() {
    before=$(count recording)
    xdotool mousemove --window "$window" 30 12 click 1
    wait_count recording $((before + 1))
}

xdotool key ctrl+alt+v
wait_count pressed 1
e2e_expect "hot key before recording" "$(count pressed)" 1

# The current combination is recorded again, not triggered.
start_recording
xdotool key ctrl+alt+v
wait_count idle 1
e2e_expect "current combination recorded" "$(tail -n 2 "$out" | head -n 1)" "shortcut Strg+Alt+V"
e2e_expect "no trigger while recording" "$(count pressed)" 1

# A window-manager shortcut reaches the recorder and not openbox, which
# keeps holding it.
start_recording
xdotool key ctrl+alt+Right
wait_count idle 2
e2e_expect "window-manager shortcut recorded" "$(grep '^shortcut' "$out" | tail -n 1)" "shortcut Strg+Alt+Rechts"
e2e_expect "desktop unchanged" "$(xdotool get_desktop)" 0
e2e_expect "combination held by the window manager" "$(grep '^Paxlet: ' "$err" | sort -u)" \
    "Paxlet: Tastenkürzel Strg+Alt+Rechts konnte nicht registriert werden (10)"

# The hot key follows: the old combination does nothing, the new one triggers.
start_recording
xdotool key ctrl+shift+b
wait_count idle 3
e2e_expect "no trigger for the new combination while recording" "$(count pressed)" 1
xdotool key ctrl+alt+v ctrl+shift+b
wait_count pressed 2
sleep 0.2
e2e_expect "the recorded shortcut is the hot key" "$(count pressed)" 2

# Escape cancels: no new shortcut, the hot key works again.
start_recording
xdotool key k Escape
wait_count idle 4
xdotool key ctrl+shift+b
wait_count pressed 3
e2e_expect "Escape keeps the shortcut" "$(count shortcut):$(grep '^shortcut' "$out" | tail -n 1)" "3:shortcut Strg+Umschalt+B"
e2e_expect "hot key after Escape" "$(count pressed)" 3

# On a German keyboard the recorder takes Ö and shows it; the hot key stays
# on that key, which the US layout calls ";", through layout switches.
setxkbmap de
start_recording
xdotool key ctrl+alt+odiaeresis
wait_count idle 5
e2e_expect "umlaut recorded" "$(grep '^shortcut' "$out" | tail -n 1)" "shortcut Strg+Alt+Ö"
xdotool key ctrl+alt+odiaeresis
wait_count pressed 4
setxkbmap us
setxkbmap de
setxkbmap us
sleep 0.5
xdotool key ctrl+alt+semicolon
wait_count pressed 5
e2e_expect "the hot key after us → de → us" "$(count pressed)" 5
e2e_expect "no log line on success" "$(grep -c '^Paxlet: .*Tastaturwechsel' "$err" || true)" 0
e2e_finish
