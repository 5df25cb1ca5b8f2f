#!/bin/sh
# The real application as a background recorder: it needs a desktop session,
# records copies made after its start into Paxlet.store, keeps one recorder
# per store, opens its settings and ends on request from the command line
# (the desktop actions), loses nothing to kill -9, and reports a store it
# cannot use without touching it.
. "$(dirname "$0")/lib.sh"
e2e_setup
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

# Without a display: one line, a failure status.
err=$(env -u DISPLAY "$PAXLET_BIN" 2>&1 >/dev/null) && rc=0 || rc=$?
e2e_expect "no display: failure status" "$([ "$rc" -ne 0 ] && echo failed)" "failed"
e2e_expect "no display: one line" "$(printf '%s\n' "$err" | wc -l)" "1"

e2e_count() {
    e2e_sql "SELECT count(*) FROM ClipItem WHERE text = '$1'"
}

e2e_copy_text "copied before the start"
e2e_start_paxlet
e2e_expect "content present before launch is not recorded" "$(e2e_count 'copied before the start')" "0"

e2e_copy_text "after the start"
e2e_expect_eventually 5 "a copy is recorded by the application" \
    "SELECT count(*) FROM ClipItem WHERE text = 'after the start'" "1"

# A second launch hands over to the running recorder and ends.
if timeout 10 "$PAXLET_BIN"; then rc=0; else rc=$?; fi
e2e_expect "second launch ends at once with success" "$rc" "0"
e2e_expect "first recorder still runs" "$(kill -0 "$E2E_PAXLET_PID" && echo running)" "running"

# The desktop actions: --settings shows the running one's settings window.
settings_window() { xdotool search --onlyvisible --name '^Allgemein .* Paxlet$' 2>/dev/null | head -n 1 | grep .; }
settings_closed() { ! settings_window >/dev/null; }
# The first launch shows the settings; the window manager closes them.
if e2e_wait_for 5 settings_window; then
    e2e_activate "$(settings_window)"
    xdotool key alt+F4
fi
e2e_wait_for 5 settings_closed || e2e_log "the first launch's settings window stays open"
if timeout 10 "$PAXLET_BIN" --settings; then rc=0; else rc=$?; fi
e2e_expect "--settings ends at once with success" "$rc" "0"
if e2e_wait_for 5 settings_window; then e2e_log "ok   --settings opens the running one's settings"; else
    e2e_expect "--settings opens the running one's settings" "no window" "Allgemein"; fi
e2e_expect "--help is German" "$("$PAXLET_BIN" --help | head -n 1)" "Aufruf: paxlet [Option]"

# The sync password from standard input: set by the first call, checked by
# the next ones; only the derived key is kept (here: no Secret Service, so
# in a file readable by the user alone), never the password.
mkdir -p "$HOME/Sync"
if printf 'geheime Wolkenbrücke 17\n' | timeout 60 "$PAXLET_BIN" --set-sync-password >/dev/null; then rc=0; else rc=$?; fi
e2e_expect "--set-sync-password sets the password" "$rc" "0"
e2e_expect "the sync folder gets the key file" \
    "$([ -f "$HOME/Sync/org.paxlet.Paxlet/paxlet-crypto.json" ] && echo yes)" "yes"
err=$(printf 'falsch\n' | timeout 60 "$PAXLET_BIN" --set-sync-password 2>&1 >/dev/null) && rc=0 || rc=$?
e2e_expect "a wrong sync password is refused" "$rc:$err" "1:Das Passwort passt nicht zu diesem Sync-Ordner."
if printf 'geheime Wolkenbrücke 17\n' | timeout 60 "$PAXLET_BIN" --set-sync-password >/dev/null; then rc=0; else rc=$?; fi
e2e_expect "the right sync password is taken" "$rc" "0"
e2e_expect "the password itself is stored nowhere" \
    "$(grep -rl geheim "$HOME/.config" "$HOME/Sync" 2>/dev/null | wc -l)" "0"
if "$PAXLET_BIN" --unbekannt 2>/dev/null; then rc=0; else rc=$?; fi
e2e_expect "an unknown option is refused" "$rc" "2"

# kill -9 right after a copy was recorded loses nothing.
e2e_copy_text "survives kill -9"
e2e_wait_for 5 e2e_sql_equals "SELECT count(*) FROM ClipItem WHERE text = 'survives kill -9'" 1 || true
kill -9 "$E2E_PAXLET_PID"
wait "$E2E_PAXLET_PID" 2>/dev/null || true
e2e_start_paxlet
e2e_expect "clip recorded before kill -9 is still there" "$(e2e_count 'survives kill -9')" "1"
e2e_copy_text "after the restart"
# Allowed longer than the other copies: now and then the first copies
# after a restart take seconds to arrive.
e2e_expect_eventually 15 "the restarted application records" \
    "SELECT count(*) FROM ClipItem WHERE text = 'after the restart'" "1"

# --quit ends the running one through its shutdown; without one it says so.
if timeout 10 "$PAXLET_BIN" --quit; then rc=0; else rc=$?; fi
e2e_expect "--quit ends at once with success" "$rc" "0"
if e2e_wait_for 10 sh -c '! kill -0 "$1" 2>/dev/null' quit "$E2E_PAXLET_PID"; then
    e2e_log "ok   --quit ends the running Paxlet"
else
    e2e_expect "--quit ends the running Paxlet" "running" "ended"
fi
e2e_expect "--quit without a running Paxlet" "$("$PAXLET_BIN" --quit 2>&1)" \
    "Paxlet läuft nicht; es gibt nichts zu beenden."
e2e_stop "$E2E_PAXLET_PID"

# A store that is not a database: the alert, then a failure status; the
# file stays as it was.
export XDG_DATA_HOME="$E2E_TMP/broken"
mkdir -p "$XDG_DATA_HOME/Paxlet"
head -c 8192 /dev/urandom >"$XDG_DATA_HOME/Paxlet/Paxlet.store"
before=$(sha256sum <"$XDG_DATA_HOME/Paxlet/Paxlet.store")
"$PAXLET_BIN" &
pid=$!
if e2e_wait_for 10 xdotool search --onlyvisible --name '^Paxlet$'; then
    e2e_log "ok   the alert is shown"
    sleep 0.5
    if [ -n "${E2E_SCREENSHOTS:-}" ]; then
        import -window root "$E2E_SCREENSHOTS/store-alert.png"
    fi
    alert=$(xdotool search --onlyvisible --name '^Paxlet$' | head -n 1)
    xdotool windowactivate --sync "$alert" key Return
else
    e2e_log "FAIL no alert window"
    E2E_FAILURES=$((E2E_FAILURES + 1))
    kill "$pid"
fi
if wait "$pid"; then rc=0; else rc=$?; fi
e2e_expect "unusable store: failure status" "$rc" "1"
e2e_expect "unusable store left untouched" "$(sha256sum <"$XDG_DATA_HOME/Paxlet/Paxlet.store")" "$before"

e2e_finish
