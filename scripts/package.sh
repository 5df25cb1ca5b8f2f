#!/bin/sh
# Installs what is missing, builds Paxlet and makes its Debian package,
# build-package/paxlet_<version>_<architecture>.deb, to install with
#   sudo apt install ./build-package/paxlet_<version>_amd64.deb
# Usage: scripts/package.sh [build folder]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build-package"}

"$top/scripts/install-deps.sh"
# Built like the test build (optimised, with debug information that the
# package leaves out), so that ccache, where installed, serves one build
# from the other.
launcher=""
if command -v ccache >/dev/null; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
# shellcheck disable=SC2086
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAXLET_BUILD_TESTS=OFF $launcher
cmake --build "$build"
deb=$("$top/packaging/build-deb.sh" "$build" "$build")
echo "package: $deb"
