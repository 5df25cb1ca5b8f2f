#!/bin/sh
# Installs the build into a scratch prefix and checks what a desktop needs:
# the program, a valid desktop entry and AppStream description under the
# application id, the icon under that id, and the help book.
#   install-check.sh BUILD_DIR APP_ID
set -eu
build=$1
id=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/paxlet-install-XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share="$root/usr/share"
failures=0
check() {
    if "$@" >/dev/null 2>&1; then echo "ok   $*"; else echo "FAIL $*"; failures=$((failures + 1)); fi
}
check test -x "$root/usr/bin/paxlet"
check desktop-file-validate "$share/applications/$id.desktop"
check grep -qx "Icon=$id" "$share/applications/$id.desktop"
check grep -qx "Exec=/usr/bin/paxlet" "$share/applications/$id.desktop"
check grep -qx "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input" "$share/applications/$id.desktop"
check appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
check test -s "$share/icons/hicolor/scalable/apps/$id.svg"
check test -s "$share/paxlet/help/index.html"
check test -s "$share/paxlet/help/panel.html"
[ "$failures" -eq 0 ]
