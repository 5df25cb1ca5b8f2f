#!/bin/sh
# Paxlet in a Wayland session under headless sway: copies in another
# Wayland application become clips while that application has the keyboard;
# a password manager's secret is skipped; `paxlet --panel` (what the sway
# key binding runs) shows the panel with the keyboard, typing filters, and
# Return pastes into the Wayland text field that was in front, the clip
# staying on the clipboard. Skipped when sway or its tools are missing.
. "$(dirname "$0")/lib.sh"
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

e2e_require_wayland sway swaymsg wtype wl-copy wl-paste setpriv
e2e_unprivileged "$@"
e2e_setup_sway

# wl-copy returns once it owns the clipboard.
e2e_copy_text() {
    printf '%s' "$1" | wl-copy
}

e2e_wayland_start

e2e_expect "the target keeps the keyboard" "$(e2e_sway_focused)" "paste-target"
for text in "erster Eintrag" "zweiter Eintrag" "dritter Text"; do
    e2e_copy_text "$text"
    e2e_expect_eventually 5 "copied while another window is in front: $text" \
        "SELECT count(*) FROM ClipItem WHERE text = '$text'" 1
done

e2e_wayland_skips_secret
e2e_wayland_rules e2e_sway_focused
E2E_CLIPS=$(e2e_sql "SELECT count(*) FROM ClipItem")

# What the compositor's key binding runs: the panel takes the keyboard.
"$PAXLET_BIN" --panel
e2e_expect_focus "paxlet --panel shows the panel with the keyboard" Paxlet e2e_sway_focused
# Its shadow does not make the panel wider than its output, which would cut
# its edges off.
panel_fits() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def find(node, output):
    if node.get("type") == "output":
        output = node["rect"]
    if node.get("name") == "Paxlet" and node.get("type") in ("con", "floating_con"):
        panel = node["rect"]
        return "%d of %d" % (panel["width"], output["width"]) if panel["x"] < output["x"] \
            or panel["x"] + panel["width"] > output["x"] + output["width"] else "fits"
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child, output)
        if found:
            return found
    return ""
print(find(json.load(sys.stdin), None))'
}
e2e_expect "the panel fits its output" "$(panel_fits)" "fits"
# The search field takes typing one event-loop turn after showing.
sleep 0.3
# Unfiltered, Return would paste "after the secret".
wtype "Eintrag"
sleep 0.3
wtype -k Return
e2e_expect_focus "the keyboard is back with the target" paste-target e2e_sway_focused
e2e_wayland_pasted "zweiter Eintrag"

e2e_finish
