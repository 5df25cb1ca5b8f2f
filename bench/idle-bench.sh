#!/bin/sh
# What the running application costs while nothing happens: CPU time and
# wake-ups (voluntary and involuntary context switches of all its threads,
# from /proc) per minute, over 60 s, with 0, 10,000 and 100,000 clips in
# its store, panel and windows closed, a system tray present (trayer), on
# a private X server. The fixtures are the ones startup_bench makes.
#   bench/idle-bench.sh [build folder] [seconds]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
seconds=${2:-60}
PAXLET_BIN="$build/src/app/paxlet"
. "$top/tests/e2e/lib.sh"
e2e_setup

e2e_spawn trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true \
    --transparent false --tint 0x303030
e2e_wait_for 10 xdotool search --class trayer || e2e_log "trayer did not start; measuring without a tray"

# tasks PID: one line per thread alive now: its id, its CPU time in
# microseconds (the scheduler's figure, finer than the clock ticks of
# /proc/PID/stat) and its context switches (voluntary and involuntary).
tasks() {
    local task
    for task in /proc/"$1"/task/*; do
        printf '%s %s %s\n' "${task##*/}" \
            "$(awk '{ printf "%d", $1 / 1000 }' "$task/schedstat" 2>/dev/null)" \
            "$(awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { sum += $2 } END { print sum + 0 }' "$task/status" 2>/dev/null)"
    done
}

# since BEFORE AFTER FIELD [TASK]: what the threads (or the one thread TASK)
# added to FIELD (2: CPU, 3: switches) between two tasks listings. A thread
# that ended in between counts for nothing, one that started counts whole:
# never less than nothing, as sums over the threads alive at each end were
# when a pool thread ended.
since() {
    awk -v field="$3" -v only="${4:-}" '
        NR == FNR { before[$1] = $field; next }
        only == "" || $1 == only { sum += $field - ($1 in before ? before[$1] : 0) }
        END { print sum + 0 }' "$1" "$2"
}

threads() {
    ls "/proc/$1/task" | wc -l
}

for clips in 0 10000 100000; do
    data="$E2E_TMP/data-$clips"
    mkdir -p "$data"
    if [ "$clips" -gt 0 ]; then
        fixture="${TMPDIR:-/tmp}/paxlet-bench-$clips"
        "$build/bench/startup_bench" "$clips" >/dev/null 2>&1 || true # builds the fixture once
        if [ ! -e "$fixture/complete" ]; then
            e2e_log "no fixture of $clips clips in $fixture (build startup_bench)"
            exit 1
        fi
        ln -s "$fixture" "$data/Paxlet"
    fi
    mkdir -p "$XDG_CONFIG_HOME/Paxlet"
    # Launched before (no settings window), and no pruning of the fixture.
    printf '[General]\ndidLaunchBefore=true\nretention=unlimited\n' >"$XDG_CONFIG_HOME/Paxlet/Paxlet.conf"
    XDG_DATA_HOME="$data" e2e_spawn "$PAXLET_BIN" 2>"$E2E_TMP/paxlet-$clips.err"
    pid=$E2E_LAST_PID
    # Past loading the store and the first paint of the tray icon.
    sleep 8
    tasks "$pid" >"$E2E_TMP/tasks-before"
    before=$(threads "$pid")
    sleep "$seconds"
    tasks "$pid" >"$E2E_TMP/tasks-after"
    cpu=$(( $(since "$E2E_TMP/tasks-before" "$E2E_TMP/tasks-after" 2) * 60 / seconds ))
    all=$(( $(since "$E2E_TMP/tasks-before" "$E2E_TMP/tasks-after" 3) * 60 / seconds ))
    main=$(( $(since "$E2E_TMP/tasks-before" "$E2E_TMP/tasks-after" 3 "$pid") * 60 / seconds ))
    echo "idle with $clips clips: CPU $((cpu / 1000)).$(printf '%03d' $((cpu % 1000)) | cut -c1) ms/min, wake-ups $all/min (main thread $main/min)," \
        "threads $before -> $(threads "$pid")"
    e2e_stop "$pid"
done
