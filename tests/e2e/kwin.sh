#!/bin/sh
# Paxlet in a Wayland session under headless KWin: copies in another Wayland
# application become clips, named after it, while it has the keyboard; a
# password manager's secret is skipped; the hot key held by Plasma's global
# shortcut service shows the panel with the keyboard, typing filters, and
# Return pastes into the Wayland text field that was in front through KWin's
# fake input, the clip staying on the clipboard. Skipped when KWin or the
# tools are missing.
. "$(dirname "$0")/lib.sh"
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

# KWin brings some 850 packages: scripts/install-deps.sh leaves it out.
if ! command -v kwin_wayland >/dev/null 2>&1; then
    e2e_log "SKIP: kwin_wayland is missing (apt-get install kwin-wayland to run this scenario)"
    exit 77
fi
e2e_require_wayland dbus-run-session dbus-send wl-copy wl-paste setpriv
e2e_unprivileged "$@"
# KWin and Paxlet meet on a session bus of this scenario's own.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
    exec env E2E_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
fi
TYPE="$E2E_BIN/fake-input-type"
e2e_setup_kwin "$PAXLET_BIN" "$TYPE"

# wl-copy returns once it owns the clipboard.
e2e_copy_text() {
    printf '%s' "$1" | wl-copy
}

e2e_wayland_start "$E2E_KDE"

e2e_expect "the target keeps the keyboard" "$(e2e_kwin_focused)" "paste-target"
for text in "erster Eintrag" "zweiter Eintrag" "dritter Text"; do
    e2e_copy_text "$text"
    e2e_expect_eventually 5 "copied while another window is in front: $text" \
        "SELECT count(*) FROM ClipItem WHERE text = '$text'" 1
done
# KWin's script names the window in front.
e2e_expect "the source application is the one in front" \
    "$(e2e_sql "SELECT sourceBundleID FROM ClipItem WHERE text = 'zweiter Eintrag'")" "paste-target"

e2e_wayland_skips_secret
e2e_wayland_rules e2e_kwin_focused
E2E_CLIPS=$(e2e_sql "SELECT count(*) FROM ClipItem")

# Plasma's shortcut service holds Ctrl+Alt+V for Paxlet and announces it.
e2e_expect "the hot key is held by the shortcut service" "$(dbus-send --session --print-reply \
    --dest=org.kde.kglobalaccel /kglobalaccel org.kde.KGlobalAccel.shortcut \
    array:string:org.paxlet.Paxlet,show-panel,Paxlet,"Ablage öffnen" | grep -o 'int32 [0-9]*')" \
    "int32 $((0x04000000 | 0x08000000 | 0x56))"
# Pressed on KWin's seat, as a user's keyboard would.
"$TYPE" Ctrl+Alt+V
e2e_expect_focus "the hot key shows the panel with the keyboard" Paxlet e2e_kwin_focused
# The search field takes typing one event-loop turn after showing.
sleep 0.3
# Unfiltered, Return would paste "after the secret".
"$TYPE" "Eintrag"
sleep 0.3
"$TYPE" Return
e2e_expect_focus "the keyboard is back with the target" paste-target e2e_kwin_focused
e2e_wayland_pasted "zweiter Eintrag"

e2e_finish
