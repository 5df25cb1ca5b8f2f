#!/bin/sh
# Paxlet in a Wayland session under headless sway: copies in another
# Wayland application become clips while that application has the keyboard;
# a password manager's secret is skipped; `paxlet --panel` (what the sway
# key binding runs) shows the panel with the keyboard, typing filters, and
# Return pastes into the Wayland text field that was in front, the clip
# staying on the clipboard. Skipped when sway or its tools are missing.
. "$(dirname "$0")/lib.sh"
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

for tool in sway swaymsg wtype wl-copy wl-paste setpriv; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        e2e_log "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    e2e_log "SKIP: Qt's Wayland platform (qt6-wayland) is missing"
    exit 77
fi
e2e_unprivileged "$@"
e2e_setup_sway

# wl-copy returns once it owns the clipboard.
e2e_copy_text() {
    printf '%s' "$1" | wl-copy
}

# The first launch would open the settings window, which takes the keyboard.
mkdir -p "$XDG_CONFIG_HOME/Paxlet"
printf '[General]\ndidLaunchBefore=true\n' >"$XDG_CONFIG_HOME/Paxlet/Paxlet.conf"

E2E_TARGET_OUT="$E2E_TMP/target.out"
e2e_spawn env QT_QPA_PLATFORM=wayland "$E2E_BIN/paste-target" >"$E2E_TARGET_OUT" 2>"$E2E_TMP/target.err"
if ! e2e_wait_for 10 grep -q '^ready' "$E2E_TARGET_OUT"; then
    e2e_log "the paste target did not get the keyboard"
    exit 1
fi

E2E_PAXLET_ERR="$E2E_TMP/paxlet.err"
e2e_spawn "$PAXLET_BIN" 2>"$E2E_PAXLET_ERR"
e2e_wait_recording

e2e_expect "the target keeps the keyboard" "$(e2e_sway_focused)" "paste-target"
for text in "erster Eintrag" "zweiter Eintrag" "dritter Text"; do
    e2e_copy_text "$text"
    e2e_expect_eventually 5 "copied while another window is in front: $text" \
        "SELECT count(*) FROM ClipItem WHERE text = '$text'" 1
done

# A KeePassXC-style secret, then a marker that must be the only new clip.
clips=$(e2e_sql "SELECT count(*) FROM ClipItem")
e2e_spawn "$E2E_BIN/wayland-offer" "text/plain=geheim-123" "x-kde-passwordManagerHint=secret"
if ! e2e_wait_for 5 sh -c 'wl-paste --list-types | grep -q passwordManagerHint'; then
    e2e_log "wayland-offer did not take the clipboard"
    exit 1
fi
sleep 1
e2e_copy_text "after the secret"
e2e_expect_eventually 5 "the marker after the secret" "SELECT count(*) FROM ClipItem WHERE text = 'after the secret'" 1
e2e_expect "the secret is skipped" "$(e2e_sql "SELECT count(*) FROM ClipItem")" "$((clips + 1))"
e2e_expect "secret nowhere" "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE text LIKE '%geheim%'")" "0"
clips=$((clips + 1))

# What the compositor's key binding runs: the panel takes the keyboard.
"$PAXLET_BIN" --panel
if e2e_wait_for 5 e2e_sway_focused_is Paxlet; then
    e2e_log "ok   paxlet --panel shows the panel with the keyboard"
else
    e2e_expect "paxlet --panel shows the panel with the keyboard" "$(e2e_sway_focused)" "Paxlet"
fi
# The search field takes typing one event-loop turn after showing.
sleep 0.3
# Unfiltered, Return would paste "after the secret".
wtype "Eintrag"
sleep 0.3
wtype -k Return
if e2e_wait_for 5 e2e_sway_focused_is paste-target; then
    e2e_log "ok   the keyboard is back with the target"
else
    e2e_expect "the keyboard is back with the target" "$(e2e_sway_focused)" "paste-target"
fi
e2e_expect_field "Return pastes the filtered clip into the Wayland field" "zweiter Eintrag"
e2e_expect "the clip stays on the clipboard" "$(wl-paste --no-newline)" "zweiter Eintrag"
sleep 1
e2e_expect "the paste is not recorded again" "$(e2e_sql "SELECT count(*) FROM ClipItem")" "$clips"
e2e_expect "the pasted clip moved to the top" "$(e2e_newest text)" "zweiter Eintrag"
# Our own write was heard back as no change, and no later change is lost.
e2e_copy_text "after the paste"
e2e_expect_eventually 5 "a copy after the paste is recorded" \
    "SELECT count(*) FROM ClipItem WHERE text = 'after the paste'" 1

e2e_finish
