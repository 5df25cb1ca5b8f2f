#!/bin/sh
# Quitting and starting again at once, twenty times in a row, ending the
# running Paxlet in turn through its quit command (what the tray menu's quit
# does), SIGTERM and kill -9, now and then with a slow ending: each new start
# takes over recording as soon as the old process is gone (never handing its
# start to the one that quits), a copy made once it records is recorded
# within one poll, nothing recorded before is lost, and SIGTERM ends through
# the shutdown stage with a success status. ROUNDS=N runs N rounds instead.
. "$(dirname "$0")/lib.sh"
e2e_setup
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

e2e_count() {
    e2e_sql "SELECT count(*) FROM ClipItem WHERE text = '$1'" 2>/dev/null
}

# until_recording ROUND: copies a probe every 0.3 s until the new process
# records one; prints the milliseconds that took (9999: not within 10 s).
until_recording() {
    local start k
    start=$(now_ms)
    k=0
    while [ $(( $(now_ms) - start )) -lt 10000 ]; do
        e2e_copy_text "round $1 probe $k"
        sleep 0.3
        if [ "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE text LIKE 'round $1 probe %'" 2>/dev/null)" != 0 ]; then
            echo $(( $(now_ms) - start ))
            return
        fi
        k=$((k + 1))
    done
    echo 9999
}

e2e_start_paxlet
slowest=0
round=1
while [ "$round" -le ${ROUNDS:-20} ]; do
    old=$E2E_PAXLET_PID
    e2e_copy_text "before quit $round"
    e2e_wait_for 2 e2e_sql_equals "SELECT count(*) FROM ClipItem WHERE text = 'before quit $round'" 1 || true
    case $((round % 3)) in
        1) way="quit command"; timeout 10 "$PAXLET_BIN" --quit || true ;;
        2) way="SIGTERM"; kill -TERM "$old" || true ;;
        0) way="kill -9"; kill -9 "$old" || true ;;
    esac
    # Every other round the quitting process, once it has begun to quit (the
    # quit command returns when it has taken the request; a signal takes a
    # moment to arrive), is held for a second, as on a busy machine: a start
    # meanwhile must not hand over to it.
    if [ "$way" != "kill -9" ] && [ $((round % 2)) -eq 0 ]; then
        if [ "$way" = "SIGTERM" ]; then sleep 0.05; fi
        kill -STOP "$old" 2>/dev/null || true
        (sleep 1; kill -CONT "$old" 2>/dev/null || true) &
    fi
    # Started again at once, while the old process may still be ending.
    e2e_spawn sh -c 'exec "$1" 2>>"$2"' paxlet "$PAXLET_BIN" "$E2E_PAXLET_ERR"
    E2E_PAXLET_PID=$E2E_LAST_PID
    took=$(until_recording "$round")
    [ "$took" -gt "$slowest" ] && slowest=$took
    e2e_expect "round $round ($way): the new start records" "$([ "$took" -lt 9999 ] && echo yes)" "yes"
    if [ "$took" -ge 9999 ]; then
        tail -n 5 "$E2E_PAXLET_ERR" >&2
    fi
    e2e_expect "round $round ($way): the new start keeps running" \
        "$(kill -0 "$E2E_PAXLET_PID" 2>/dev/null && echo yes)" "yes"
    # One poll (0.4 s) and the time the copy itself takes.
    e2e_copy_text "round $round"
    if e2e_wait_for 1 e2e_sql_equals "SELECT count(*) FROM ClipItem WHERE text = 'round $round'" 1; then
        e2e_log "ok   round $round ($way): the next copy is recorded within one poll"
    else
        e2e_expect "round $round ($way): the next copy is recorded within one poll" "$(e2e_count "round $round")" 1
    fi
    e2e_expect "round $round ($way): the copy before quitting is kept" "$(e2e_count "before quit $round")" 1
    if wait "$old"; then status=0; else status=$?; fi
    case $way in
        "kill -9") e2e_expect "round $round: killed" "$status" 137 ;;
        *) e2e_expect "round $round ($way): ended through the shutdown" "$status" 0 ;;
    esac
    round=$((round + 1))
done
e2e_log "     (slowest take-over: $slowest ms from the start to the first recorded copy)"
e2e_finish
