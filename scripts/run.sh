#!/bin/sh
# Installs what is missing, builds Paxlet and starts it in the current
# desktop session. Usage: scripts/run.sh [build folder]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build-run"}

"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAXLET_BUILD_TESTS=OFF
cmake --build "$build"
exec "$build/src/app/paxlet"
