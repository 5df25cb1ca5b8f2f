#!/bin/sh
# Hot key to the painted panel, and Return to the pasted text arriving in
# another application, with 10,000 and 100,000 clips in the store, on a
# private X server.
#   bench/panel-latency.sh [build folder]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
exec "$top/tests/e2e/run-e2e.sh" sh -c '"$0" 10000 && "$0" 100000' "$build/bench/panel_latency_bench"
