#!/bin/sh
# Installs the Debian packages Paxlet needs to build, run and test.
# Idempotent: packages that are already installed are skipped, and apt is
# not touched at all when nothing is missing.
set -eu

PACKAGES="
cmake ninja-build g++ pkg-config
qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-svg-dev qt6-l10n-tools qt6-translations-l10n
libsqlite3-dev sqlite3
libicu-dev libssl-dev libcanberra-dev sound-theme-freedesktop libsodium-dev libsecret-1-dev
libxcb1-dev libxcb-xtest0-dev libxcb-keysyms1-dev libxcb-xkb-dev libxcb-xinput-dev libxcb-shape0-dev libxcb-xfixes0-dev libglib2.0-dev
libx11-dev libx11-xcb-dev libxkbcommon-dev libxkbcommon-x11-dev xkb-data x11-xkb-utils
libwayland-dev libwayland-bin librust-wayland-protocols-dev plasma-wayland-protocols qt6-wayland
sway wl-clipboard wtype kwin-wayland mutter libglib2.0-bin
adwaita-icon-theme hicolor-icon-theme
googletest libgtest-dev libgmock-dev libbenchmark-dev
xvfb xauth openbox xcompmgr xclip xdotool x11-utils imagemagick trayer dbus dbus-x11 openssl
at-spi2-core python3-pyatspi
syncthing appstream desktop-file-utils tesseract-ocr tesseract-ocr-deu tesseract-ocr-eng
libtesseract-dev libleptonica-dev libpng-dev
chromium mousepad pcmanfm keepassxc xterm
dpkg-dev lintian man-db
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    echo "install-deps: all packages present"
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages:$missing" >&2
    echo "install-deps: run this script as root to install them" >&2
    exit 1
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y --no-install-recommends $missing
