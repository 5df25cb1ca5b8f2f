#!/bin/sh
# The application's store beside other programs that use the same file:
#   - 20 first launches and 20 relaunches while another program reads the
#     store every 2 ms: never an alert, every launch records;
#   - saves while `sqlite3 … ".backup …"` runs again and again: every copy
#     is recorded, every backup is an intact store the application opens;
#   - a store another program holds locked for 3 s at launch: the busy
#     alert (never the damaged one), and after "Erneut versuchen" once the
#     lock is gone, the application records.
. "$(dirname "$0")/lib.sh"
e2e_setup
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

# The settings window of a first launch is not part of this.
mkdir -p "$XDG_CONFIG_HOME/Paxlet"
printf '[General]\ndidLaunchBefore=true\n' >"$XDG_CONFIG_HOME/Paxlet/Paxlet.conf"

PROBES=0
# recording: copies a new probe text until the running application has
# recorded one (each try waits a second); fails after 15 tries.
recording() {
    local tries
    tries=0
    while [ "$tries" -lt 15 ]; do
        PROBES=$((PROBES + 1))
        e2e_copy_text "probe $PROBES"
        if e2e_wait_for 1 e2e_sql_equals "SELECT count(*) FROM ClipItem WHERE text = 'probe $PROBES'" 1; then
            return 0
        fi
        tries=$((tries + 1))
    done
    return 1
}

# launch NAME: starts the application and checks that it records with no
# window of its own on the screen (an alert would be one).
launch() {
    e2e_spawn sh -c 'exec "$1" 2>>"$2"' paxlet "$PAXLET_BIN" "$E2E_TMP/paxlet.err"
    PAXLET_PID=$E2E_LAST_PID
    if recording && ! xdotool search --onlyvisible --name '^Paxlet$' >/dev/null 2>&1; then
        return 0
    fi
    e2e_log "FAIL $1: no recording, or an alert"
    E2E_FAILURES=$((E2E_FAILURES + 1))
    return 1
}

# --- launches beside a reader --------------------------------------------------
launched=0
i=1
while [ "$i" -le 20 ]; do
    export XDG_DATA_HOME="$E2E_TMP/reader-$i"
    mkdir -p "$XDG_DATA_HOME"
    e2e_spawn "$E2E_BIN/store-reader" "$(e2e_store)" >"$E2E_TMP/reader.out"
    reader=$E2E_LAST_PID
    if launch "first launch $i"; then launched=$((launched + 1)); fi
    e2e_stop "$PAXLET_PID"
    if launch "relaunch $i"; then launched=$((launched + 1)); fi
    e2e_stop "$PAXLET_PID"
    kill -TERM "$reader"
    wait "$reader" 2>/dev/null || true
    if [ "$i" -eq 1 ]; then
        e2e_log "the reader read the store: $(cat "$E2E_TMP/reader.out")"
    fi
    i=$((i + 1))
done
e2e_expect "40 launches beside a reader record without an alert" "$launched" "40"
e2e_expect "no store reported as busy or damaged" "$(grep -c 'Datenbank' "$E2E_TMP/paxlet.err" || true)" "0"

# --- saves during backups ----------------------------------------------------------
export XDG_DATA_HOME="$E2E_TMP/backed-up"
mkdir -p "$XDG_DATA_HOME"
launch "store for the backups"
e2e_stop "$PAXLET_PID"
# Some megabytes of history, so that each backup takes a while.
sqlite3 "$(e2e_store)" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8000)
    INSERT INTO ClipItem (id, createdAt, text, contentHash)
    SELECT printf('%08x-0000-4000-8000-%012x', i, i), CAST(strftime('%s', 'now') AS INTEGER) * 1000 - i * 1000,
           printf('filler %d %.1000c', i, 'x'), printf('%064x', i) FROM n"
clips=$(e2e_sql "SELECT count(*) FROM ClipItem")
launch "store for the backups, relaunched"
mkdir -p "$E2E_TMP/backups"
e2e_spawn sh -c 'n=0; while :; do n=$((n + 1))
    sqlite3 "$1" ".backup '\''$2/backup-$n.store'\''" 2>>"$2/errors" || echo "backup $n failed" >>"$2/errors"
    done' backups "$(e2e_store)" "$E2E_TMP/backups"
backups=$E2E_LAST_PID
saved=0
i=1
while [ "$i" -le 10 ]; do
    e2e_copy_text "during backup $i"
    if e2e_wait_for 5 e2e_sql_equals "SELECT count(*) FROM ClipItem WHERE text = 'during backup $i'" 1; then
        saved=$((saved + 1))
    fi
    i=$((i + 1))
done
e2e_stop "$backups"
e2e_expect "copies during backups are recorded" "$saved" "10"
e2e_expect "no save failed" "$(grep -c 'Speichern fehlgeschlagen' "$E2E_TMP/paxlet.err" || true)" "0"
count=0
intact=0
for backup in "$E2E_TMP"/backups/backup-*.store; do
    count=$((count + 1))
    # The last one may have been cut off by the end of the loop.
    if [ "$(sqlite3 "$backup" 'PRAGMA integrity_check' 2>/dev/null)" = ok ] &&
        [ "$(sqlite3 "$backup" 'SELECT count(*) >= '"$clips"' FROM ClipItem' 2>/dev/null)" = 1 ]; then
        intact=$((intact + 1))
    fi
done
e2e_log "$count backups made, $intact intact"
e2e_expect "every finished backup is intact" "$([ "$count" -ge 3 ] && [ "$intact" -ge $((count - 1)) ] && echo yes)" "yes"
e2e_stop "$PAXLET_PID"
# A backup put in place of the store is opened and recorded into.
last=$(ls -t "$E2E_TMP"/backups/backup-*.store | sed -n 2p)
export XDG_DATA_HOME="$E2E_TMP/restored"
mkdir -p "$XDG_DATA_HOME/Paxlet"
cp "$last" "$XDG_DATA_HOME/Paxlet/Paxlet.store"
launch "a restored backup"
e2e_expect "the restored backup holds the history" "$(e2e_sql "SELECT count(*) >= $clips FROM ClipItem")" "1"
e2e_stop "$PAXLET_PID"

# --- a store locked at launch ------------------------------------------------------
export XDG_DATA_HOME="$E2E_TMP/reader-1"
store=$(e2e_store)
: >"$E2E_TMP/hold"
e2e_spawn sh -c 'exec sqlite3 "$1" ".timeout 5000" "PRAGMA locking_mode = EXCLUSIVE" "BEGIN EXCLUSIVE" \
    ".shell while [ -e $2 ]; do sleep 0.1; done" "COMMIT" >"$3" 2>&1' locker "$store" "$E2E_TMP/hold" "$E2E_TMP/locker.out"
locker=$E2E_LAST_PID
store_locked() { ! sqlite3 "file:$store?mode=ro" "SELECT count(*) FROM ClipItem" >/dev/null 2>&1; }
e2e_wait_for 10 store_locked || e2e_log "FAIL the store did not become locked: $(cat "$E2E_TMP/locker.out")"
locked_at=$(date +%s%N)
e2e_spawn sh -c 'exec "$1" 2>>"$2"' paxlet "$PAXLET_BIN" "$E2E_TMP/paxlet.err"
PAXLET_PID=$E2E_LAST_PID
if e2e_wait_for 15 xdotool search --onlyvisible --name '^Paxlet$'; then
    e2e_log "ok   the busy alert is shown"
    sleep 0.5
    e2e_screenshot store-busy-alert
else
    e2e_log "FAIL no alert while the store is locked"
    E2E_FAILURES=$((E2E_FAILURES + 1))
fi
# The lock lasts 3 s in all.
while [ $(( ($(date +%s%N) - locked_at) / 1000000 )) -lt 3000 ]; do sleep 0.1; done
rm -f "$E2E_TMP/hold"
wait "$locker" 2>/dev/null || true
alert=$(xdotool search --onlyvisible --name '^Paxlet$' | head -n 1)
xdotool windowactivate --sync "$alert" key Return 2>/dev/null || true
e2e_expect "the application still runs after \"Erneut versuchen\"" \
    "$(sleep 0.5; kill -0 "$PAXLET_PID" 2>/dev/null && echo running)" "running"
if recording; then e2e_log "ok   records once the lock is gone"; else
    e2e_expect "records once the lock is gone" "nothing recorded" "recorded"; fi
e2e_expect "the locked store was reported as busy" \
    "$(grep -c 'Datenbank belegt: .*wird gerade von einem anderen Programm benutzt' "$E2E_TMP/paxlet.err" || true)" "1"
e2e_expect "the locked store was not reported as damaged" "$(grep -c 'nicht geöffnet' "$E2E_TMP/paxlet.err" || true)" "0"
e2e_stop "$PAXLET_PID"

e2e_finish
