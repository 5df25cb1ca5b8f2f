#!/bin/sh
# Paxlet in a GNOME Wayland session under mutter (nested in Xvfb, which
# lends it a keyboard): copies in another Wayland application become clips
# while it has the keyboard (recorded through Xwayland, where mutter hands
# the clipboard); a password manager's secret is skipped; `paxlet --panel`,
# which GNOME's custom shortcut runs, shows the panel with the keyboard,
# typing filters, and Return puts the clip on the clipboard, where Wayland
# and X11 programs read it, without recording it again, while another
# program's copy right after it is recorded. Direct pasting needs
# GNOME's RemoteDesktop portal, which does not run here: its unit test
# covers it. Skipped when mutter or the tools are missing.
. "$(dirname "$0")/lib.sh"
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

if ! command -v mutter >/dev/null 2>&1; then
    e2e_log "SKIP: mutter is missing (scripts/install-deps.sh installs it)"
    exit 77
fi
e2e_require_wayland dbus-run-session Xvfb xdotool wl-copy wl-paste xclip setpriv
e2e_unprivileged "$@"
# mutter and Paxlet meet on a session bus of this scenario's own.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
    exec env E2E_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
fi
e2e_setup_mutter

# wl-copy returns once it owns the clipboard.
e2e_copy_text() {
    printf '%s' "$1" | wl-copy
}

# What an X11 program reads from the clipboard.
clipboard_is() {
    [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]
}

# How often the target's text changed.
target_changes() {
    grep -cv '^ready$\|^#press' "$E2E_TARGET_OUT"
}

# mutter offers no data control: the secret comes from an X11 program.
offer_secret_x11() {
    e2e_spawn env QT_QPA_PLATFORM=xcb "$E2E_BIN/clip-offer" --ready "$E2E_TMP/secret.ready" \
        "text/plain=geheim-123" "x-kde-passwordManagerHint=secret"
    if ! e2e_wait_for 10 test -e "$E2E_TMP/secret.ready"; then
        e2e_log "clip-offer did not take the clipboard"
        exit 1
    fi
}

e2e_wayland_start

for text in "erster Eintrag" "zweiter Eintrag" "dritter Text"; do
    e2e_copy_text "$text"
    e2e_expect_eventually 5 "copied while another window is in front: $text" \
        "SELECT count(*) FROM ClipItem WHERE text = '$text'" 1
done
e2e_expect "no application is named in this session" \
    "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE sourceBundleID IS NOT NULL AND sourceBundleID != ''")" "0"

e2e_wayland_skips_secret offer_secret_x11

# GNOME's custom shortcut runs this; the running Paxlet shows its panel.
"$PAXLET_BIN" --panel
# The search field takes typing one event-loop turn after showing.
sleep 0.5
# Unfiltered, Return would choose "after the secret"; the typing reaches the
# panel only when it has the keyboard.
e2e_mutter_type z w e i t e r
sleep 0.3
e2e_mutter_type Return
if e2e_wait_for 5 clipboard_is "zweiter Eintrag"; then
    e2e_log "ok   Return puts the filtered clip on the clipboard"
else
    e2e_expect "Return puts the filtered clip on the clipboard" "$(xclip -selection clipboard -o)" "zweiter Eintrag"
fi
e2e_expect "Wayland programs read it too" "$(wl-paste --no-newline)" "zweiter Eintrag"
e2e_expect "the typing went to the panel, not the target" "$(target_changes)" "0"
sleep 1
e2e_expect "the clip written back is not recorded again" "$(e2e_sql "SELECT count(*) FROM ClipItem")" "$E2E_CLIPS"
e2e_expect "the chosen clip moved to the top" "$(e2e_newest text)" "zweiter Eintrag"
e2e_copy_text "after the panel"
e2e_expect_eventually 5 "a copy after the panel is recorded" \
    "SELECT count(*) FROM ClipItem WHERE text = 'after the panel'" 1
e2e_expect "without the RemoteDesktop portal nothing is pasted" "$(target_changes)" "0"

# Paxlet's own write comes back through Xwayland; another program's copy
# right after it (well within a second) is a new clip all the same.
"$PAXLET_BIN" --panel
sleep 0.5
e2e_mutter_type e r s t e r
sleep 0.3
e2e_mutter_type Return
e2e_wait_for 5 clipboard_is "erster Eintrag" || e2e_log "the panel did not write the chosen clip"
e2e_copy_text "gleich danach"
e2e_expect_eventually 5 "a copy right after Paxlet's own write is recorded" \
    "SELECT count(*) FROM ClipItem WHERE text = 'gleich danach'" 1

# A password manager quits: mutter keeps the text it offered and offers it
# again, without the marker. It stays unrecorded; what comes next is not.
offer_secret_and_quit() {
    e2e_spawn env QT_QPA_PLATFORM=xcb "$E2E_BIN/clip-offer" --ready "$E2E_TMP/quitting.ready" \
        "text/plain=geheim-456" "x-kde-passwordManagerHint=secret"
    e2e_wait_for 10 test -e "$E2E_TMP/quitting.ready" || e2e_log "clip-offer did not take the clipboard"
    sleep 1
    e2e_stop "$E2E_LAST_PID"
    if e2e_wait_for 5 clipboard_is "geheim-456"; then
        e2e_log "mutter offers the text of the program that quit"
    else
        e2e_log "mutter did not keep the text of the program that quit"
    fi
}
e2e_wayland_skips_secret offer_secret_and_quit "after the password manager quit"

e2e_finish
