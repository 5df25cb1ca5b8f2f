# Shared helpers of the end-to-end tests, sourced by the scenario scripts.
# Helpers keep their variables local ("local" as dash and bash have it), so
# callers may use any names.
#
# e2e_setup starts a private X server (Xvfb on a free display) with openbox
# as window manager and points HOME and the XDG folders at a fresh temporary
# folder; everything started through e2e_spawn is ended, by process id, when
# the script exits.
#
# Needs: Xvfb, openbox, xclip, xdotool, xprop, sqlite3, ImageMagick,
# tesseract (German), and xcompmgr for the compositor scenario.

set -eu

E2E_PIDS=""
E2E_TMP=""
E2E_FAILURES=0

e2e_log() { printf '%s\n' "e2e: $*" >&2; }

e2e_cleanup() {
    local pid
    for pid in $E2E_PIDS; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $E2E_PIDS; do
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$E2E_TMP" ]; then
        rm -rf "$E2E_TMP"
    fi
}

# Starts a command in the background and remembers it for the cleanup.
# Sets E2E_LAST_PID.
e2e_spawn() {
    "$@" &
    E2E_LAST_PID=$!
    E2E_PIDS="$E2E_LAST_PID $E2E_PIDS"
}

e2e_stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# e2e_wait_for SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds;
# fails after SECONDS.
e2e_wait_for() {
    local limit tries
    limit=$(( $1 * 20 ))
    shift
    tries=0
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -ge "$limit" ]; then
            return 1
        fi
        sleep 0.05
    done
}

# The temporary HOME and XDG folders, removed with everything started when
# the script exits.
e2e_home() {
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/paxlet-e2e-XXXXXX")
    export HOME="$E2E_TMP/home"
    export XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CONFIG_HOME="$HOME/.config"
    export XDG_CACHE_HOME="$HOME/.cache"
    export XDG_STATE_HOME="$HOME/.local/state"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    export XDG_DATA_DIRS="/usr/local/share:/usr/share"
    mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

e2e_setup() {
    e2e_home
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY SESSION_MANAGER
    e2e_start_xvfb
    export DISPLAY="$E2E_XVFB"
    e2e_spawn sh -c 'exec openbox --sm-disable 2>"$1"' openbox "$E2E_TMP/openbox.log"
    if ! e2e_wait_for 10 e2e_window_manager_ready; then
        e2e_log "openbox did not start"
        exit 1
    fi
    e2e_log "display $DISPLAY ready"
}

# e2e_start_xvfb: a private X server on a free display; sets E2E_XVFB to its
# name (":N").
e2e_start_xvfb() {
    local numberFile
    # Xvfb writes the display number it chose to the descriptor given, once
    # it accepts connections.
    numberFile="$E2E_TMP/display"
    : >"$numberFile"
    e2e_spawn sh -c 'exec Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$1" 2>"$2"' \
        xvfb "$numberFile" "$E2E_TMP/xvfb.log"
    if ! e2e_wait_for 10 grep -q '[0-9]' "$numberFile"; then
        e2e_log "Xvfb did not start"
        exit 1
    fi
    E2E_XVFB=":$(cat "$numberFile")"
}

e2e_window_manager_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# e2e_setup_sway starts a headless sway instead, without Xwayland, with a
# virtual keyboard on its seat (wtype), in the same kind of temporary HOME.
# sway refuses to run as root: a script that uses it re-runs itself as an
# unprivileged user first (e2e_unprivileged).
e2e_unprivileged() {
    if [ "$(id -u)" -eq 0 ]; then
        exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$0" "$@"
    fi
}

e2e_setup_sway() {
    local socket
    e2e_home
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM
    export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway
    printf 'output HEADLESS-1 resolution 1280x800\nxwayland disable\n' >"$E2E_TMP/sway.conf"
    e2e_spawn env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway --config "$E2E_TMP/sway.conf" >"$E2E_TMP/sway.log" 2>&1
    if ! e2e_wait_for 10 sh -c 'ls "$XDG_RUNTIME_DIR" | grep -q "^sway-ipc.*sock$"'; then
        e2e_log "sway did not start:"
        cat "$E2E_TMP/sway.log" >&2
        exit 1
    fi
    socket=$(ls "$XDG_RUNTIME_DIR" | grep '^wayland-[0-9]*$' | head -n 1)
    export WAYLAND_DISPLAY="$socket"
    export SWAYSOCK="$XDG_RUNTIME_DIR/$(ls "$XDG_RUNTIME_DIR" | grep '^sway-ipc.*sock$' | head -n 1)"
    # The seat has no keyboard until a virtual one holds it.
    e2e_spawn wtype -s 3600000
    e2e_log "sway on $WAYLAND_DISPLAY ready"
}

# e2e_require_wayland TOOL...: skips the scenario (exit 77) when a tool or
# Qt's Wayland platform is missing.
e2e_require_wayland() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            e2e_log "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
    if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
        e2e_log "SKIP: Qt's Wayland platform (qt6-wayland) is missing"
        exit 77
    fi
}

# e2e_setup_kwin PROGRAM...: a headless KWin with Xwayland in the temporary
# HOME, on the session bus the script runs in (dbus-run-session), with its
# global shortcut service. KWin hands its fake input to programs whose
# desktop entry names their path: each PROGRAM gets one; Paxlet gets the
# entry the build installs (PAXLET_DESKTOP_ENTRY), its path filled in as
# installing does.
e2e_setup_kwin() {
    local program
    e2e_home
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM XDG_CURRENT_DESKTOP
    # Plasma names its sessions KDE, but wl-copy 2.1 then offers a garbled
    # type: only KWin and Paxlet are told (E2E_KDE for the latter).
    export XDG_SESSION_TYPE=wayland
    E2E_KDE="XDG_CURRENT_DESKTOP=KDE"
    for program in "$@"; do
        if [ "$program" = "${PAXLET_BIN:-}" ] && [ -r "${PAXLET_DESKTOP_ENTRY:-}" ]; then
            sed "s|@PAXLET_EXECUTABLE@|$(realpath "$program")|g" "$PAXLET_DESKTOP_ENTRY" \
                >"$XDG_DATA_HOME/applications/$(basename "$PAXLET_DESKTOP_ENTRY" .in)"
            continue
        fi
        printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n' \
            "$(basename "$program")" "$(realpath "$program")" \
            >"$XDG_DATA_HOME/applications/typist-$(basename "$program").desktop"
    done
    # The packaged binary carries a file capability that cannot be granted
    # here; a copy runs without.
    cp "$(command -v kwin_wayland)" "$E2E_TMP/kwin_wayland"
    # A script logs each activation; its lines go to KWin's log.
    e2e_spawn env "$E2E_KDE" QT_LOGGING_RULES=kwin_scripting.debug=true \
        "$E2E_TMP/kwin_wayland" --virtual --xwayland --no-lockscreen --socket wayland-paxlet \
        >"$E2E_TMP/kwin.log" 2>&1
    if ! e2e_wait_for 20 test -S "$XDG_RUNTIME_DIR/wayland-paxlet" \
        || ! e2e_wait_for 10 e2e_bus_has org.kde.kglobalaccel; then
        e2e_log "KWin did not start:"
        cat "$E2E_TMP/kwin.log" >&2
        exit 1
    fi
    export WAYLAND_DISPLAY=wayland-paxlet
    printf '%s\n' 'workspace.clientActivated.connect(function (window) {' \
        '    print("e2e-active " + (window ? window.caption : ""));' '});' >"$E2E_TMP/activations.js"
    # KWin's scripting comes on the bus after its socket.
    if ! e2e_wait_for 10 e2e_kwin_scripting loadScript "string:$E2E_TMP/activations.js" string:e2e-activations; then
        e2e_log "KWin's scripting service did not answer"
        exit 1
    fi
    e2e_kwin_scripting start
    e2e_log "KWin on $WAYLAND_DISPLAY ready"
}

# e2e_setup_mutter: GNOME's compositor (mutter) with Xwayland in the
# temporary HOME, on the session bus the script runs in (dbus-run-session).
# Headless mutter gives its seat no keyboard (a keyboard of its
# remote-desktop interface does not make one Wayland clients see), and
# without one no Wayland client gets the keyboard or sets the clipboard; so
# mutter runs nested in a private Xvfb, whose keyboard is the seat's: type
# with e2e_mutter_type. Exports DISPLAY and XAUTHORITY of mutter's Xwayland.
e2e_setup_mutter() {
    e2e_home
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM XAUTHORITY
    export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
    e2e_start_xvfb
    e2e_spawn env DISPLAY="$E2E_XVFB" mutter --nested --wayland --wayland-display wayland-paxlet \
        >"$E2E_TMP/mutter.log" 2>&1
    if ! e2e_wait_for 20 test -S "$XDG_RUNTIME_DIR/wayland-paxlet" \
        || ! e2e_wait_for 10 grep -q 'Using public X11 display' "$E2E_TMP/mutter.log"; then
        e2e_log "mutter did not start:"
        cat "$E2E_TMP/mutter.log" >&2
        exit 1
    fi
    export WAYLAND_DISPLAY=wayland-paxlet
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$E2E_TMP/mutter.log" | head -n 1)
    XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
    export DISPLAY XAUTHORITY
    e2e_log "mutter on $WAYLAND_DISPLAY with Xwayland on $DISPLAY ready"
}

# e2e_mutter_type KEY...: types on mutter's seat, through the keyboard of the
# X server mutter runs in (xdotool key names: "ctrl+alt+v", "Return", "z").
e2e_mutter_type() {
    DISPLAY="$E2E_XVFB" XAUTHORITY= xdotool key --delay 30 "$@"
}

# e2e_kwin_scripting METHOD [ARGUMENT...]: calls KWin's scripting service.
e2e_kwin_scripting() {
    local method
    method=$1
    shift
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting "org.kde.kwin.Scripting.$method" "$@" >/dev/null
}

# e2e_kwin_focused: the title of the window KWin activated last.
e2e_kwin_focused() {
    sed -n 's/^js: e2e-active //p' "$E2E_TMP/kwin.log" | tail -n 1
}

e2e_bus_has() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}

# e2e_wayland_start [NAME=VALUE...]: the paste target with the keyboard,
# then Paxlet, with NAME=VALUE in its environment, recording. The scenario's
# e2e_copy_text copies from a Wayland client.
e2e_wayland_start() {
    # The first launch would open the settings window, which takes the
    # keyboard. One application is excluded (see e2e_wayland_rules).
    mkdir -p "$XDG_CONFIG_HOME/Paxlet"
    printf '[General]\ndidLaunchBefore=true\nexcludedApps="@ByteArray([{\\"bundleID\\":\\"org.example.Vault\\",\\"name\\":\\"Vault\\"}])"\n' \
        >"$XDG_CONFIG_HOME/Paxlet/Paxlet.conf"
    E2E_TARGET_OUT="$E2E_TMP/target.out"
    e2e_spawn env QT_QPA_PLATFORM=wayland "$E2E_BIN/paste-target" >"$E2E_TARGET_OUT" 2>"$E2E_TMP/target.err"
    if ! e2e_wait_for 10 grep -q '^ready' "$E2E_TARGET_OUT"; then
        e2e_log "the paste target did not get the keyboard"
        exit 1
    fi
    E2E_PAXLET_ERR="$E2E_TMP/paxlet.err"
    e2e_spawn env "$@" "$PAXLET_BIN" 2>"$E2E_PAXLET_ERR"
    e2e_wait_recording
}

# e2e_wayland_rules FOCUSED: an image copied becomes an image clip; a copy
# while a window of the excluded application (org.example.Vault) is in front
# is not recorded, the next one, with the target in front again, is.
# FOCUSED prints the title of the window with the keyboard.
e2e_wayland_rules() {
    local clips vault
    "$E2E_BIN/clip-offer" --write-image "$E2E_TMP/wayland.png" 7x5
    wl-copy --type image/png <"$E2E_TMP/wayland.png"
    e2e_expect_eventually 5 "a PNG copied is an image clip" \
        "SELECT count(*) FROM ClipItem WHERE kindRaw = 'image' AND imageWidth = 7 AND imageHeight = 5" 1
    e2e_spawn env QT_QPA_PLATFORM=wayland "$E2E_BIN/paste-target" --app-id org.example.Vault \
        >"$E2E_TMP/vault.out" 2>/dev/null
    vault=$E2E_LAST_PID
    e2e_wait_for 10 grep -q '^ready' "$E2E_TMP/vault.out" || e2e_log "the excluded window did not get the keyboard"
    e2e_expect_focus "the excluded application is in front" org.example.Vault "$1"
    clips=$(e2e_sql "SELECT count(*) FROM ClipItem")
    e2e_copy_text "copied in the vault"
    sleep 1
    e2e_stop "$vault"
    e2e_expect_focus "the target is in front again" paste-target "$1"
    e2e_copy_text "after the vault"
    e2e_expect_eventually 5 "a copy after the vault is recorded" \
        "SELECT count(*) FROM ClipItem WHERE text = 'after the vault'" 1
    e2e_expect "the copy in the excluded application is not" "$(e2e_sql "SELECT count(*) FROM ClipItem")" \
        "$((clips + 1))"
}

# e2e_wayland_skips_secret [OFFER [MARKER]]: a KeePassXC-style secret,
# offered by the command OFFER (by default a Wayland client through data
# control), then the text MARKER that must be the only new clip. Sets
# E2E_CLIPS to the number of clips after it.
e2e_wayland_skips_secret() {
    local clips marker
    marker=${2:-after the secret}
    clips=$(e2e_sql "SELECT count(*) FROM ClipItem")
    "${1:-e2e_offer_secret}"
    sleep 1
    e2e_copy_text "$marker"
    e2e_expect_eventually 5 "the marker after the secret" \
        "SELECT count(*) FROM ClipItem WHERE text = '$marker'" 1
    e2e_expect "the secret is skipped" "$(e2e_sql "SELECT count(*) FROM ClipItem")" "$((clips + 1))"
    e2e_expect "secret nowhere" "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE text LIKE '%geheim%'")" "0"
    E2E_CLIPS=$((clips + 1))
}

# e2e_offer_secret: a Wayland client takes the clipboard with a secret and
# the password manager's hint, through data control.
e2e_offer_secret() {
    e2e_spawn "$E2E_BIN/wayland-offer" "text/plain=geheim-123" "x-kde-passwordManagerHint=secret"
    if ! e2e_wait_for 5 sh -c 'wl-paste --list-types | grep -q passwordManagerHint'; then
        e2e_log "wayland-offer did not take the clipboard"
        exit 1
    fi
}

# e2e_wayland_pasted TEXT: the clip TEXT was pasted into the target from the
# panel: it stays on the clipboard, on top, and is not recorded again; the
# next copy is.
e2e_wayland_pasted() {
    e2e_expect_field "Return pastes the filtered clip into the Wayland field" "$1"
    e2e_expect "the clip stays on the clipboard" "$(wl-paste --no-newline)" "$1"
    sleep 1
    e2e_expect "the paste is not recorded again" "$(e2e_sql "SELECT count(*) FROM ClipItem")" "$E2E_CLIPS"
    e2e_expect "the pasted clip moved to the top" "$(e2e_newest text)" "$1"
    # Our own write was heard back as no change, and no later change is lost.
    e2e_copy_text "after the paste"
    e2e_expect_eventually 5 "a copy after the paste is recorded" \
        "SELECT count(*) FROM ClipItem WHERE text = 'after the paste'" 1
}

# e2e_sway_focused: the name of the window that has the keyboard.
e2e_sway_focused() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def find(node):
    if node.get("focused"):
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
print((find(json.load(sys.stdin)) or {}).get("name") or "")'
}


# e2e_expect_focus WHAT TITLE FOCUSED: waits up to 5 s until the command
# FOCUSED prints TITLE, the title of the window with the keyboard.
e2e_expect_focus() {
    if e2e_wait_for 5 e2e_focus_is "$3" "$2"; then
        e2e_log "ok   $1"
    else
        e2e_expect "$1" "$($3)" "$2"
    fi
}
e2e_focus_is() { [ "$($1)" = "$2" ]; }

# --- clipboard ---------------------------------------------------------------

# e2e_copy_file FILE [TARGET]: another application copies the file's bytes
# (by default as plain text) and keeps the clipboard until the next copy.
# Returns once the new owner holds the clipboard.
e2e_copy_file() {
    local log
    log="$E2E_TMP/xclip.log"
    rm -f "$log"
    if [ $# -ge 2 ]; then
        e2e_spawn xclip -verbose -selection clipboard -t "$2" -i "$1" 2>"$log" >/dev/null
    else
        e2e_spawn xclip -verbose -selection clipboard -i "$1" 2>"$log" >/dev/null
    fi
    e2e_wait_for 10 grep -q 'Waiting for selection requests' "$log"
}

# e2e_copy_text TEXT: copies TEXT (exactly, no line feed added).
e2e_copy_text() {
    printf '%s' "$1" >"$E2E_TMP/copied"
    e2e_copy_file "$E2E_TMP/copied"
}

# e2e_offer [clip-offer options] FORMAT=VALUE...: copies several targets at
# once through the test helper; returns once the helper owns the clipboard.
e2e_offer() {
    local ready
    ready="$E2E_TMP/offer-ready"
    rm -f "$ready"
    e2e_spawn "$E2E_BIN/clip-offer" --ready "$ready" "$@"
    if ! e2e_wait_for 10 test -e "$ready"; then
        e2e_log "clip-offer did not take the clipboard"
        return 1
    fi
}

# --- windows and desktop entries ------------------------------------------------

# e2e_desktop_entry ID NAME [KEY=VALUE...]: installs ID.desktop for the user.
e2e_desktop_entry() {
    local file line
    file="$XDG_DATA_HOME/applications/$1.desktop"
    {
        printf '[Desktop Entry]\nType=Application\nName=%s\nExec=/bin/true\n' "$2"
        shift 2
        for line in "$@"; do
            printf '%s\n' "$line"
        done
    } >"$file"
}

# e2e_window CLASS: opens a window whose WM_CLASS is CLASS and makes it the
# active window. Sets E2E_WINDOW and E2E_WINDOW_PID.
e2e_window() {
    e2e_spawn xmessage -name "$1" -title "$1" "$1" 2>/dev/null
    E2E_WINDOW_PID=$E2E_LAST_PID
    E2E_WINDOW=""
    e2e_wait_for 10 e2e_find_window "$1"
    E2E_WINDOW=$(xdotool search --classname "^$1\$" | head -n 1)
    xdotool set_window --class "$1" "$E2E_WINDOW"
    e2e_activate "$E2E_WINDOW"
}

e2e_find_window() {
    xdotool search --onlyvisible --classname "^$1\$" >/dev/null
}

e2e_window_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

e2e_close_window() {
    e2e_stop "$E2E_WINDOW_PID"
}

# --- the store ----------------------------------------------------------------

e2e_store() {
    printf '%s' "$XDG_DATA_HOME/Paxlet/Paxlet.store"
}

# e2e_sql QUERY: prints the result rows of a read-only query on the store.
e2e_sql() {
    sqlite3 -batch -bail -cmd '.timeout 5000' "file:$(e2e_store)?mode=ro" "$1"
}

e2e_sql_equals() {
    [ "$(e2e_sql "$1" 2>/dev/null)" = "$2" ]
}

# e2e_expect NAME ACTUAL EXPECTED: records a failed check without stopping.
e2e_expect() {
    if [ "$2" = "$3" ]; then
        e2e_log "ok   $1"
    else
        e2e_log "FAIL $1: expected [$3], got [$2]"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

# e2e_expect_eventually SECONDS NAME QUERY EXPECTED: waits until the query
# prints EXPECTED.
e2e_expect_eventually() {
    if e2e_wait_for "$1" e2e_sql_equals "$3" "$4"; then
        e2e_log "ok   $2"
    else
        e2e_log "FAIL $2: expected [$4], got [$(e2e_sql "$3" 2>&1)]"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

e2e_finish() {
    if [ "$E2E_FAILURES" -ne 0 ]; then
        e2e_log "$E2E_FAILURES check(s) failed"
        exit 1
    fi
    e2e_log "all checks passed"
}

# --- the application -----------------------------------------------------------

# e2e_start_capture [capture-driver options]: starts recording the clipboard
# into the store of the temporary HOME; returns once polling runs. Sets
# E2E_CAPTURE_PID; the driver's output ("stored <ns>" per store change) is in
# E2E_CAPTURE_OUT.
e2e_start_capture() {
    E2E_CAPTURE_OUT="$E2E_TMP/capture.out"
    : >"$E2E_CAPTURE_OUT"
    e2e_spawn sh -c 'out=$1; shift; exec "$@" >"$out"' capture "$E2E_CAPTURE_OUT" "$E2E_BIN/capture-driver" "$@"
    E2E_CAPTURE_PID=$E2E_LAST_PID
    if ! e2e_wait_for 10 grep -q '^ready' "$E2E_CAPTURE_OUT"; then
        e2e_log "the clipboard monitor did not start"
        exit 1
    fi
}

e2e_capture_running() {
    kill -0 "$E2E_CAPTURE_PID" 2>/dev/null
}

# The number of store changes so far.
e2e_stored_count() {
    grep -c '^stored' "$E2E_CAPTURE_OUT" || true
}

# e2e_wait_stored N SECONDS: waits until the store has changed N times.
e2e_wait_stored() {
    e2e_wait_for "$2" e2e_stored_at_least "$1"
}

e2e_stored_at_least() {
    [ "$(e2e_stored_count)" -ge "$1" ]
}

# e2e_copy_and_wait TEXT: copies TEXT and waits until it has been stored.
e2e_copy_and_wait() {
    local before
    before=$(e2e_stored_count)
    e2e_copy_text "$1"
    if ! e2e_wait_stored $((before + 1)) 10; then
        e2e_log "FAIL a copy was not stored"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

# e2e_expect_not_recorded NAME: checks that the content copied last was
# skipped: waits past two polls, then copies a marker text, which must be
# the only new clip.
e2e_expect_not_recorded() {
    local rows
    sleep 1
    rows=$(e2e_sql "SELECT count(*) FROM ClipItem")
    e2e_copy_and_wait "marker after $1"
    e2e_expect "$1" "$(e2e_sql "SELECT count(*) FROM ClipItem"):$(e2e_newest text)" \
        "$((rows + 1)):marker after $1"
}

# e2e_newest COLUMNS: the columns of the newest clip.
e2e_newest() {
    e2e_sql "SELECT $1 FROM ClipItem ORDER BY createdAt DESC LIMIT 1"
}

# e2e_newest_bytes COLUMN: the hex bytes the newest clip keeps in COLUMN
# (rtfData or imageData).
e2e_newest_bytes() {
    e2e_sql "SELECT hex(bytes) FROM ExternalData WHERE key =
             (SELECT $1 FROM ClipItem ORDER BY createdAt DESC LIMIT 1)"
}

# e2e_wait_recording: returns once the application started last (standard
# error in E2E_PAXLET_ERR) records copies: a copy made now is recorded.
e2e_wait_recording() {
    local i
    i=0
    until e2e_wait_for 2 e2e_sql_equals "SELECT count(*) FROM ClipItem WHERE text = 'probe $i'" 1; do
        i=$((i + 1))
        if [ "$i" -ge 10 ]; then
            e2e_log "paxlet did not start recording; its standard error:"
            cat "$E2E_PAXLET_ERR" >&2
            exit 1
        fi
        e2e_copy_text "probe $i"
    done
}

# e2e_start_accessibility: a private session bus with the accessibility bus
# on it, as a desktop with a screen reader has them, and Qt told to serve
# it. Call before starting the programs to read.
e2e_start_accessibility() {
    eval "$(dbus-launch --sh-syntax)"
    E2E_PIDS="$DBUS_SESSION_BUS_PID $E2E_PIDS"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    e2e_spawn /usr/libexec/at-spi-bus-launcher --launch-immediately
    e2e_wait_for 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}

# e2e_start_paxlet: starts the application in the temporary HOME, its
# standard error kept in E2E_PAXLET_ERR; returns once it records copies.
# Sets E2E_PAXLET_PID.
e2e_start_paxlet() {
    local first
    first=yes
    grep -qs didLaunchBefore "$XDG_CONFIG_HOME/Paxlet/Paxlet.conf" && first=no
    E2E_PAXLET_ERR="$E2E_TMP/paxlet.err"
    e2e_spawn sh -c 'exec "$1" 2>>"$2"' paxlet "$PAXLET_BIN" "$E2E_PAXLET_ERR"
    E2E_PAXLET_PID=$E2E_LAST_PID
    e2e_wait_recording
    # The first launch opens the settings window. While the window manager
    # maps and focuses it, it may hold the keyboard, and a hot key pressed
    # then would go to it; wait until the window is there.
    if [ "$first" = yes ] && e2e_wait_for 5 xdotool search --onlyvisible --name '^Allgemein .* Paxlet$'; then
        sleep 0.5
    fi
}

# e2e_paste_target: starts another application to paste and click into, a
# window with a text field that logs its text after each change and
# "#press <button>" for each mouse press, and waits until that window is
# active. Sets E2E_TARGET (the window) and E2E_TARGET_OUT (the log).
e2e_paste_target() {
    E2E_TARGET_OUT="$E2E_TMP/target.out"
    e2e_spawn sh -c 'exec "$1" >"$2"' target "$E2E_BIN/paste-target" "$E2E_TARGET_OUT"
    if ! e2e_wait_for 10 grep -q '^ready' "$E2E_TARGET_OUT"; then
        e2e_log "the paste target did not start"
        exit 1
    fi
    # The target activates its window itself.
    e2e_wait_for 5 sh -c 'xdotool getactivewindow getwindowname | grep -q "^paste-target$"'
    E2E_TARGET=$(xdotool getactivewindow)
}

# e2e_panel_window: prints the id of the panel's window while it is mapped.
e2e_panel_window() {
    xdotool search --onlyvisible --name '^Paxlet$' 2>/dev/null | head -n 1 | grep .
}

e2e_panel_hidden() {
    ! e2e_panel_window >/dev/null
}

# e2e_screenshot NAME: the whole screen as NAME.png in E2E_SCREENSHOTS.
e2e_screenshot() {
    if [ -n "${E2E_SCREENSHOTS:-}" ]; then
        import -window root "$E2E_SCREENSHOTS/$1.png"
    fi
}

# e2e_activate WINDOW: makes WINDOW the active window. xdotool reports an
# error when the window manager is slow to publish the window's desktop,
# though the activation goes through; the check is whether it became active.
e2e_activate() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    if ! e2e_wait_for 5 e2e_window_active "$1"; then
        e2e_log "FAIL window $1 did not become active"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

# e2e_field: the target's text as it reported it last, decoded.
e2e_field() {
    grep -v '^#press' "$E2E_TARGET_OUT" | tail -n 1 | python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(sys.stdin.read().strip()))'
}

e2e_field_is() { [ "$(e2e_field)" = "$1" ]; }

# e2e_expect_field WHAT TEXT: waits up to 5 s for the target to hold TEXT.
e2e_expect_field() {
    if e2e_wait_for 5 e2e_field_is "$2"; then
        e2e_log "ok   $1"
    else
        e2e_expect "$1" "$(e2e_field)" "$2"
    fi
}

# e2e_open_panel [KEYS]: activates the target and shows the panel with the
# hot key (KEYS for xdotool, Ctrl+Alt+V unless given).
e2e_open_panel() {
    e2e_activate "$E2E_TARGET"
    xdotool key "${1:-ctrl+alt+v}"
    if ! e2e_wait_for 5 e2e_panel_window; then
        e2e_log "FAIL the hot key did not show the panel"
        E2E_FAILURES=$((E2E_FAILURES + 1))
        e2e_panel_diagnosis "${1:-ctrl+alt+v}"
        return 1
    fi
    # The search field takes typing one event-loop turn after showing.
    sleep 0.3
}

# e2e_panel_diagnosis KEYS: what the screen and Paxlet's log say after the
# hot key KEYS showed no panel, and whether a second press shows it.
e2e_panel_diagnosis() {
    local window
    e2e_log "diagnosis: active window $(xdotool getactivewindow 2>/dev/null) ($(xdotool getactivewindow getwindowname 2>/dev/null))"
    for window in $(xdotool search --name '^Paxlet$' 2>/dev/null); do
        e2e_log "diagnosis: Paxlet window $window: $(xwininfo -id "$window" 2>/dev/null | grep -E 'Map State|geometry' | tr -s ' ' | tr '\n' ' ')"
    done
    e2e_log "diagnosis: Paxlet's log:"
    sed 's/^/    /' "${E2E_PAXLET_ERR:-/dev/null}" >&2 || true
    e2e_screenshot panel-not-shown
    xdotool key "$1"
    if e2e_wait_for 5 e2e_panel_window; then
        e2e_log "diagnosis: a second press showed the panel"
    else
        e2e_log "diagnosis: a second press showed no panel either"
    fi
}

e2e_expect_hidden() {
    if e2e_wait_for 5 e2e_panel_hidden; then
        e2e_log "ok   $1"
    else
        e2e_expect "$1" "shown" "hidden"
    fi
}

# e2e_screen_text [WINDOW]: the text OCR reads on the screen (or in WINDOW),
# enlarged first so that menu-sized fonts are read reliably.
e2e_screen_text() {
    import -window "${1:-root}" "$E2E_TMP/ocr.png"
    convert "$E2E_TMP/ocr.png" -colorspace Gray -resize 300% "$E2E_TMP/ocr-large.png"
    tesseract "$E2E_TMP/ocr-large.png" - -l deu 2>/dev/null
}

# e2e_expect_on_screen WHAT TEXT [WINDOW]: TEXT can be read on the screen (or
# in WINDOW).
e2e_expect_on_screen() {
    local read
    read=$(e2e_screen_text "${3:-root}" | tr '\n' ' ')
    if printf '%s' "$read" | grep -qF -- "$2"; then
        e2e_log "ok   $1"
    else
        e2e_expect "$1" "$read" "… $2 …"
    fi
}
