#!/bin/sh
# Makes the Debian package from a build folder that is built already: installs
# the build under /usr into a staging root (stripped), adds the Debian files
# (control with the libraries the program links, md5sums, copyright,
# changelog) and builds OUT_DIR/paxlet_<version>_<architecture>.deb, whose
# path it prints. The package has no maintainer scripts: it starts nothing,
# and removing it removes exactly its files.
#   packaging/build-deb.sh BUILD_DIR OUT_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
# shellcheck source=/dev/null
. "$build/packaging/package.conf"
arch=$(dpkg --print-architecture)

work=$(mktemp -d "${TMPDIR:-/tmp}/paxlet-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/debian/paxlet
umask 022
mkdir -p "$root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
# Without debug information and the compiler's notes, as Debian strips.
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/paxlet"

doc=$root/usr/share/doc/paxlet
mkdir -p "$doc"
cp "$here/copyright" "$doc/copyright"
changed=$(LC_ALL=C date -u -R -d "$release_date 12:00")
printf 'paxlet (%s) unstable; urgency=medium\n\n  * Paxlet %s.\n\n -- %s  %s\n' \
    "$version" "$version" "$maintainer" "$changed" | gzip -9n >"$doc/changelog.gz"

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/bin/paxlet"

# The libraries the program links, as dpkg-shlibdeps finds them (it wants a
# debian/control, though it reads nothing from it, and the package's root
# marked by its DEBIAN folder); then the Qt plugins it loads: the SVG icon
# engine for its symbols and the Wayland platform, which it picks itself in
# a Wayland session.
: >"$work/debian/control"
mkdir "$root/DEBIAN"
libraries=$(cd "$work" && dpkg-shlibdeps -O -e"$root/usr/bin/paxlet" | sed -n 's/^shlibs:Depends=//p')
[ -n "$libraries" ] || { echo "build-deb: dpkg-shlibdeps found no libraries" >&2; exit 1; }

# What optional features use: Qt's German texts for its own dialogs, Qt's
# further image formats for copied images, the sound theme, a sync engine
# for mirroring, and a desktop portal (GNOME's for pasting there; any other
# desktop's own portal will do).
recommends="qt6-translations-l10n, qt6-image-formats-plugins, sound-theme-freedesktop, syncthing, tesseract-ocr-deu"
recommends="$recommends, xdg-desktop-portal-gnome | xdg-desktop-portal-backend"

size=$(du -sk --apparent-size "$root" | cut -f1)
cat >"$root/DEBIAN/control" <<CONTROL
Package: paxlet
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $size
Depends: $libraries, libqt6svg6, qt6-wayland, tesseract-ocr-eng
Recommends: $recommends
Section: utils
Priority: optional
Homepage: $homepage
Description: clipboard history with pinboards
 Paxlet lives in the system tray and records everything you copy: text with
 its rich-text form, links, colour values, images and copied files, together
 with the application they came from. Ctrl+Alt+V opens a floating panel with
 a search field, your pinboards and the history as a row of cards; choosing
 a card writes it back to the clipboard and pastes it.
 .
 Content that password managers mark as secret, and anything copied in
 applications you exclude, is never recorded. History and pinboards can be
 mirrored between computers through a sync folder (e.g. Syncthing),
 encrypted end to end. Works on X11 and on Wayland (sway, KDE Plasma,
 GNOME). The user interface is German.
CONTROL
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

deb=$out/paxlet_${version}_$arch.deb
dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null
echo "$deb"
