#!/bin/sh
# Start-up as the user waits for it: from starting the real paxlet binary to
# the first copy it has stored, with an empty store and with 100,000 clips of
# mixed lengths (70 % under 200 characters, 25 % up to 2 KB, 5 % up to
# 20 KB, every hundredth an image). While the binary starts, a new text is
# copied every 100 ms; the time is taken when one of them is a row.
# Interleaved rounds on one private X server; prints each start and the
# medians with their ratio.
# Usage: bench/first-copy-bench.sh [build folder] [rounds]   (default: build, 5)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
rounds=${2:-5}
export E2E_BIN="$build/tests/e2e"
. "$top/tests/e2e/lib.sh"
e2e_setup
paxlet="$build/src/app/paxlet"

# The shared fixture of the other benchmarks, made once.
"$build/bench/startup_bench" 100000 >/dev/null 2>&1
fixture="${TMPDIR:-/tmp}/paxlet-bench-mix-100000"
[ -f "$fixture/complete" ] || { echo "no fixture at $fixture" >&2; exit 1; }

now_ms() { date +%s%3N; }

# first_copy CLIPS: milliseconds from the start to the first stored copy.
first_copy() {
    local home start i pid stored
    home="$E2E_TMP/run-$1-$(now_ms)"
    mkdir -p "$home/config/Paxlet" "$home/data/Paxlet" "$home/runtime"
    chmod 700 "$home/runtime"
    printf '[General]\ndidLaunchBefore=true\nretention=unlimited\n' >"$home/config/Paxlet/Paxlet.conf"
    if [ "$1" -gt 0 ]; then
        cp "$fixture"/Paxlet.store* "$home/data/Paxlet/"
    fi
    # The copies are in the page cache, as the store is on a second start.
    cat "$home/data/Paxlet/"* >/dev/null 2>&1 || true
    start=$(now_ms)
    XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
        "$paxlet" 2>/dev/null &
    pid=$!
    i=0
    stored=""
    while [ -z "$stored" ] && [ "$i" -lt 300 ]; do
        printf 'start %s %s' "$1" "$i" | xclip -selection clipboard -loops 1 2>/dev/null &
        sleep 0.1
        stored=$(sqlite3 -readonly "file:$home/data/Paxlet/Paxlet.store?mode=ro" \
            "SELECT 1 FROM ClipItem WHERE text LIKE 'start $1 %' LIMIT 1" 2>/dev/null || true)
        i=$((i + 1))
    done
    # The row is seen within the 100 ms of one step: take the step's end.
    echo $(( $(now_ms) - start ))
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pkill -x xclip 2>/dev/null || true
    rm -rf "$home"
}

: >"$E2E_TMP/empty"
: >"$E2E_TMP/full"
for round in $(seq "$rounds"); do
    empty=$(first_copy 0)
    full=$(first_copy 100000)
    echo "round $round: empty ${empty} ms, 100k ${full} ms"
    echo "$empty" >>"$E2E_TMP/empty"
    echo "$full" >>"$E2E_TMP/full"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
empty=$(median "$E2E_TMP/empty")
full=$(median "$E2E_TMP/full")
echo "median: empty ${empty} ms, 100k ${full} ms, ratio $(awk "BEGIN { printf \"%.2f\", $full / $empty }")"
