#!/bin/sh
# Clipboard owners that answer slowly, never, or with too much: while each
# one holds the clipboard the hot key shows the panel within a second (a
# main thread waiting for the owner would take the 2 s read budget), its
# content is recorded or skipped as the table says, a stall is logged with
# the owner's window class, and the next ordinary copy is recorded.
. "$(dirname "$0")/lib.sh"
e2e_setup
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"
e2e_start_paxlet
e2e_paste_target

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# panel_delay: shows the panel with the hot key and prints how many
# milliseconds passed until its window was mapped (9999: never within 5 s);
# hides it again.
panel_delay() {
    local start shown
    e2e_activate "$E2E_TARGET" >&2
    start=$(now_ms)
    xdotool key ctrl+alt+v
    shown=9999
    while [ $(( $(now_ms) - start )) -lt 5000 ]; do
        if e2e_panel_window >/dev/null; then
            shown=$(( $(now_ms) - start ))
            break
        fi
        sleep 0.01
    done
    xdotool key Escape
    e2e_wait_for 5 e2e_panel_hidden || true
    echo "$shown"
}

e2e_count() {
    e2e_sql "SELECT count(*) FROM ClipItem WHERE text = '$1'"
}

# MODE RECORDED LOGGED: the owner's behaviour, whether its text ends up in
# the history, and whether a stall naming it is logged (an owner that
# vanishes changes the clipboard: the read is dropped, not failed).
while read -r mode recorded logged; do
    : >"$E2E_PAXLET_ERR"
    ready="$E2E_TMP/owner-ready"
    rm -f "$ready"
    e2e_spawn "$E2E_BIN/fake-owner" "$mode" --ready "$ready" --text "owner $mode"
    owner=$E2E_LAST_PID
    if ! e2e_wait_for 10 test -e "$ready"; then
        e2e_expect "$mode: the fake owner takes the clipboard" "no" "yes"
        continue
    fi
    # Past one poll: the read of the owner's content is under way.
    sleep 0.6
    delay=$(panel_delay)
    e2e_log "     ($mode: panel after $delay ms)"
    e2e_expect "$mode: panel within a second" "$([ "$delay" -le 1000 ] && echo yes || echo "no ($delay ms)")" "yes"
    # Past the read's time budget.
    sleep 2
    e2e_expect "$mode: owner's text recorded" "$([ "$(e2e_count "owner $mode")" = 1 ] && echo yes || echo no)" \
        "$recorded"
    e2e_expect "$mode: stall logged with the window class" \
        "$(grep -q '„FakeOwner“' "$E2E_PAXLET_ERR" && echo yes || echo no)" "$logged"
    start=$(now_ms)
    e2e_copy_text "after $mode"
    e2e_expect_eventually 3 "$mode: the next copy is recorded" "SELECT count(*) FROM ClipItem WHERE text = 'after $mode'" 1
    e2e_log "     ($mode: next copy recorded after $(( $(now_ms) - start )) ms)"
    e2e_stop "$owner"
done <<EOF
slow no yes
silent no yes
incr-stop no yes
incr-huge no yes
vanish no no
many-targets yes no
long-name no no
EOF

e2e_expect "paxlet still running" "$(kill -0 "$E2E_PAXLET_PID" && echo yes)" "yes"
e2e_finish
