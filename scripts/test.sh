#!/bin/sh
# Installs what is missing, builds Paxlet with its tests and runs every test
# (unit and end-to-end). With --unit only the unit tests run: the quick loop
# while working.
#   scripts/test.sh [--unit] [build folder]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
labels=""
if [ "${1:-}" = "--unit" ]; then
    labels="-L unit"
    shift
fi
build=${1:-"$top/build"}

"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAXLET_BUILD_TESTS=ON
cmake --build "$build"
cd "$build"
# shellcheck disable=SC2086
ctest --output-on-failure --timeout 600 -j "$(nproc)" $labels
