#!/bin/sh
# The Debian package, made from this build folder as scripts/package.sh makes
# it: its control fields and file list, lintian, the desktop entry, AppStream
# description and manual page it carries, the unpacked program's --version
# and --help without a desktop session, and an install and purge into a
# scratch root that leaves no file of the package and every file of the user.
#   package.sh BUILD_DIR
. "$(dirname "$0")/lib.sh"
: "${1:?usage: package.sh BUILD_DIR}"
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
e2e_home
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE
# shellcheck source=/dev/null
. "$build/packaging/package.conf"
id=org.paxlet.Paxlet
arch=$(dpkg --print-architecture)

deb=$("$top/packaging/build-deb.sh" "$build" "$E2E_TMP/out")
e2e_expect "package name" "$(basename "$deb")" "paxlet_${version}_$arch.deb"

# Control fields.
field() { dpkg-deb --field "$deb" "$1"; }
e2e_expect "Package" "$(field Package)" "paxlet"
e2e_expect "Version" "$(field Version)" "$version"
e2e_expect "Architecture" "$(field Architecture)" "$arch"
depends=$(field Depends)
for library in libc6 libqt6core6 libqt6widgets6 libqt6dbus6 libqt6network6 libsodium23 libsqlite3-0 libxcb1 \
    libwayland-client0 libxkbcommon0 libqt6svg6 qt6-wayland; do
    e2e_expect "Depends names $library" \
        "$(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -cx "$library")" "1"
done
e2e_expect "library versions come from dpkg-shlibdeps" \
    "$(printf '%s\n' "$depends" | grep -c 'libqt6widgets6 (>= 6')" "1"
recommends=$(field Recommends | tr -d '\n')
for package in syncthing xdg-desktop-portal-gnome qt6-translations-l10n; do
    e2e_expect "Recommends $package" "$(printf '%s\n' "$recommends" | grep -cw "$package")" "1"
done
# Every package named is one of Debian's: apt can install what the package
# depends on and knows each recommended one (where apt has package lists).
if apt-cache show libc6 >/dev/null 2>&1; then
    if apt-get install --simulate -o Debug::NoLocking=true "$deb" >"$E2E_TMP/apt" 2>&1; then rc=0; else rc=$?; fi
    e2e_expect "apt can satisfy Depends" "$rc" "0"
    [ "$rc" -eq 0 ] || cat "$E2E_TMP/apt" >&2
    for package in $(printf '%s\n' "$recommends" | tr ',|' '\n\n' | awk '{ print $1 }'); do
        e2e_expect "apt knows the recommended $package" \
            "$(apt-cache show --no-all-versions "$package" >/dev/null 2>&1 && echo known)" "known"
    done
else
    e2e_log "skip apt checks: no package lists"
fi
e2e_expect "no maintainer scripts: only control and md5sums" \
    "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep . | LC_ALL=C sort | tr '\n' ' ')" "control md5sums "

# The file list: the program, the desktop files, help and manual, nothing
# outside /usr and /etc, nothing that starts Paxlet at login, owned by root.
list=$E2E_TMP/files
dpkg-deb --contents "$deb" >"$list"
paths() { awk '{ print $6 }' "$list" | sed 's|^\./|/|; s|/$||' | grep .; }
for path in /usr/bin/paxlet "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
    "/usr/share/icons/hicolor/scalable/apps/$id.svg" /usr/share/paxlet/help/index.html \
    /usr/share/paxlet/help/panel.html /usr/share/man/man1/paxlet.1.gz /usr/share/doc/paxlet/copyright \
    /usr/share/doc/paxlet/changelog.gz; do
    e2e_expect "package holds $path" "$(paths | grep -cx "$path")" "1"
done
e2e_expect "nothing outside /usr and /etc" "$(paths | grep -v -e '^/usr\(/\|$\)' -e '^/etc\(/\|$\)')" ""
e2e_expect "no autostart entry" "$(paths | grep -c autostart)" "0"
e2e_expect "every file owned by root" "$(awk '$2 != "root/root"' "$list")" ""
e2e_expect "the program is executable" "$(grep ' \./usr/bin/paxlet$' "$list" | cut -c1-10)" "-rwxr-xr-x"

# lintian: no errors; what it says otherwise is shown.
if lintian --fail-on error --display-level ">=warning" "$deb" >"$E2E_TMP/lintian" 2>&1; then rc=0; else rc=$?; fi
cat "$E2E_TMP/lintian" >&2
e2e_expect "lintian reports no errors" "$rc" "0"

# The unpacked package.
root=$E2E_TMP/unpacked
dpkg-deb --extract "$deb" "$root"
share=$root/usr/share
entry=$share/applications/$id.desktop
e2e_expect "desktop entry is valid" "$(desktop-file-validate "$entry" 2>&1)" ""
e2e_expect "desktop entry names the program by its full path" "$(grep '^Exec=' "$entry" | cut -d' ' -f1 | sort -u)" \
    "Exec=/usr/bin/paxlet"
if appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >"$E2E_TMP/appstream" 2>&1; then rc=0; else rc=$?; fi
e2e_expect "AppStream description is valid" "$rc" "0"
[ "$rc" -eq 0 ] || cat "$E2E_TMP/appstream" >&2

# The manual page renders without a warning, the way lintian renders it.
man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man1/paxlet.1.gz" 2>&1 >/dev/null)
e2e_expect "manual page renders without warnings" "$man_warnings" ""
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$share/man/man1/paxlet.1.gz" 2>/dev/null)

# --version and --help: no desktop session, no running Paxlet asked, nothing
# written into the user's folders.
paxlet=$root/usr/bin/paxlet
e2e_expect "--version" "$("$paxlet" --version | cut -d' ' -f1-2)" "Paxlet $version"
help=$("$paxlet" --help) && rc=0 || rc=$?
e2e_expect "--help succeeds" "$rc" "0"
for option in --panel --settings --quit --set-sync-password --version --help; do
    e2e_expect "--help has one line for $option" "$(printf '%s\n' "$help" | grep -c -- "^ .*$option  ")" "1"
    e2e_expect "the manual describes $option" "$(printf '%s\n' "$manual" | grep -c -- "^ *\(-h, \)\?$option\( \|$\)")" "1"
done
err=$("$paxlet" --bogus 2>&1 >/dev/null) && rc=0 || rc=$?
e2e_expect "unknown option: failure status" "$([ "$rc" -ne 0 ] && echo failed)" "failed"
e2e_expect "unknown option: named" "$(printf '%s\n' "$err" | grep -c -- '„--bogus“')" "1"
e2e_expect "nothing written for --help and --version" "$(find "$HOME" "$XDG_RUNTIME_DIR" -mindepth 1 ! -type d)" ""

# Installing and purging into a scratch root with its own package database:
# every file of the package goes, the user's files stay.
if [ "$(id -u)" -ne 0 ]; then
    e2e_log "skip install and purge: needs root"
else
    system=$E2E_TMP/system
    mkdir -p "$system/var/lib/dpkg/info" "$system/var/lib/dpkg/updates"
    : >"$system/var/lib/dpkg/status"
    user=$system/home/user
    mkdir -p "$user/.local/share/Paxlet" "$user/.config/Paxlet" "$user/Sync/$id"
    for file in .local/share/Paxlet/Paxlet.store .config/Paxlet/Paxlet.conf "Sync/$id/paxlet-crypto.json"; do
        echo "kept" >"$user/$file"
    done
    dpkg_root() { dpkg --root="$system" --force-depends "$@" >"$E2E_TMP/dpkg" 2>&1; }
    dpkg_root --install "$deb" || cat "$E2E_TMP/dpkg" >&2
    e2e_expect "installed program" "$(test -x "$system/usr/bin/paxlet" && echo present)" "present"
    e2e_expect "installed files all listed" \
        "$(dpkg --root="$system" --listfiles paxlet | grep -c '^/usr/share/man/man1/paxlet.1.gz$')" "1"
    left() { (cd "$system" && find . ! -path './var/lib/dpkg/*' ! -path './var/lib/dpkg' ! -path './home/*' \
        ! -path './home' ! -path . ! -path ./var ! -path ./var/lib); }
    for action in remove purge; do
        dpkg_root "--$action" paxlet || cat "$E2E_TMP/dpkg" >&2
        e2e_expect "$action leaves nothing of the package" "$(left)" ""
        for file in .local/share/Paxlet/Paxlet.store .config/Paxlet/Paxlet.conf "Sync/$id/paxlet-crypto.json"; do
            e2e_expect "$action keeps ~/$file" "$(cat "$user/$file")" "kept"
        done
    done
    e2e_expect "purge forgets the package" "$(dpkg --root="$system" --status paxlet >/dev/null 2>&1 || echo gone)" "gone"
fi

e2e_finish
