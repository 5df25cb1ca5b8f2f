#!/bin/sh
# A full disk: copies made while nothing can be saved show a warning once
# (a desktop notification) and are written when room returns; a start on a
# full disk still runs and records. Needs root to mount a small disk.
. "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ]; then
    e2e_log "skipped: mounting a small disk needs root"
    exit 77
fi
e2e_setup

disk="$XDG_DATA_HOME"
mount -t tmpfs -o size=4m,mode=0700 paxlet-e2e "$disk"
trap 'umount -l "$disk" 2>/dev/null; e2e_cleanup' EXIT

# A session bus of the test's own; every notification sent on it is logged.
eval "$(dbus-launch --sh-syntax)"
E2E_PIDS="$DBUS_SESSION_BUS_PID $E2E_PIDS"
notes="$E2E_TMP/notifications"
e2e_spawn sh -c 'exec dbus-monitor "interface=org.freedesktop.Notifications,member=Notify" >"$1" 2>/dev/null' \
    monitor "$notes"

fill() { dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true; }
# Larger than what the write-ahead log can take in place.
long() { printf '%s %060000d' "$1" 0; }
warnings() { grep -c 'string "Verlauf kann nicht gesichert werden"' "$notes" || true; }

e2e_start_paxlet
fill
e2e_copy_text "$(long geheim-zwei)"
sleep 1
e2e_copy_text "$(long geheim-drei)"
e2e_expect_eventually 0 "nothing written on a full disk" \
    "SELECT count(*) FROM ClipItem WHERE text LIKE 'geheim-drei %'" "0"
e2e_wait_for 10 [ "$(warnings)" -ge 1 ] || true
sleep 1
e2e_expect "one warning for the whole episode" "$(warnings)" "1"
e2e_expect "the warning names the cause" \
    "$(grep -c 'string "Auf dem Datenträger ist kein Platz mehr frei."' "$notes")" "1"

rm -f "$disk/filler"
e2e_expect_eventually 40 "the copies made while full are written when room returns" \
    "SELECT count(*) FROM ClipItem WHERE text LIKE 'geheim-zwei %' OR text LIKE 'geheim-drei %'" "2"

# Started again on a full disk: it runs, warns, and keeps what it records.
e2e_stop "$E2E_PAXLET_PID"
# As a backup program leaves the file when it closes it last: the log
# merged in and the files beside it gone, so the start must read only.
sqlite3 "$(e2e_store)" "SELECT count(*) FROM ClipItem" >/dev/null
fill
e2e_spawn sh -c 'exec "$1" 2>>"$2"' paxlet "$PAXLET_BIN" "$E2E_PAXLET_ERR"
E2E_PAXLET_PID=$E2E_LAST_PID
e2e_wait_for 10 [ "$(warnings)" -ge 2 ] || true
e2e_expect "a start on a full disk warns" "$(warnings)" "2"
e2e_expect "and keeps running" "$(kill -0 "$E2E_PAXLET_PID" 2>/dev/null && echo running)" "running"
e2e_copy_text "geheim-vier"
sleep 1
rm -f "$disk/filler"
e2e_expect_eventually 40 "what it recorded while full is written when room returns" \
    "SELECT count(*) FROM ClipItem WHERE text = 'geheim-vier'" "1"
e2e_expect "nothing about contents in the log" "$(grep -c geheim "$E2E_PAXLET_ERR")" "0"
e2e_finish
