#!/bin/sh
# Start-up time (process start to the first clipboard poll) and resident
# memory of the recorder with 0, 10,000 and 100,000 clips in its store, each
# the median of five starts, on a private X server.
#   bench/startup-bench.sh [build folder]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
exec "$top/tests/e2e/run-e2e.sh" sh -c '
    for clips in 0 10000 100000; do
        "$0" "$clips" >/dev/null 2>&1 # builds the fixture once
        for run in 1 2 3 4 5; do "$0" "$clips" 2>/dev/null; done | sort -t= -k3 -n | sed -n 3p
    done' "$build/bench/startup_bench"
