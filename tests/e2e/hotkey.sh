#!/bin/sh
# The global hot key over real X key grabs: Ctrl+Alt+V (the default
# Option-Command-V) reaches its holder also with NumLock or CapsLock on;
# other combinations do not; holding it down counts once; a second client
# asking for the combination while it is held is refused with BadAccess (10)
# and writes the log line.
. "$(dirname "$0")/lib.sh"
e2e_setup

out="$E2E_TMP/holder.out"
e2e_spawn sh -c 'exec "$1" 120 >"$2"' holder "$E2E_BIN/paxlet_hotkey_probe" "$out"
if ! e2e_wait_for 10 grep -q '^registered' "$out"; then
    e2e_log "the hot key was not registered"
    exit 1
fi

presses() { grep -c '^pressed' "$out" || true; }
pressed_at_least() { [ "$(presses)" -ge "$1" ]; }

# press_then_expect NAME TRIGGERS: presses the hot key once more and checks
# how many triggers came since the last check, this press included.
# Triggers arrive in order, so once this press has arrived, any trigger from
# the keys before it has too.
checked=0
press_then_expect() {
    xdotool key ctrl+alt+v
    e2e_wait_for 5 pressed_at_least $((checked + $2)) || true
    sleep 0.2
    e2e_expect "$1" $(($(presses) - checked)) "$2"
    checked=$(presses)
}

press_then_expect "Ctrl+Alt+V" 1

xdotool key Num_Lock
press_then_expect "with NumLock on" 1
xdotool key Num_Lock

xdotool key Caps_Lock
press_then_expect "with CapsLock on" 1
xdotool key Num_Lock
press_then_expect "with NumLock and CapsLock on" 1
xdotool key Num_Lock Caps_Lock

xdotool key ctrl+v alt+v ctrl+alt+shift+v ctrl+alt+c super+alt+v
press_then_expect "other combinations do not trigger" 1

# Auto-repeat while the keys are held.
xdotool keydown ctrl+alt+v
sleep 1.5
xdotool keyup v alt ctrl
press_then_expect "held down: one trigger" 2

err="$E2E_TMP/second.err"
status=0
"$E2E_BIN/paxlet_hotkey_probe" 1 >/dev/null 2>"$err" || status=$?
e2e_expect "second client refused" "$status" 3
e2e_expect "log line of the refusal" "$(grep '^Paxlet: ' "$err")" \
    "Paxlet: Tastenkürzel Strg+Alt+V konnte nicht registriert werden (10)"

press_then_expect "the first holder keeps the hot key" 1
e2e_finish
