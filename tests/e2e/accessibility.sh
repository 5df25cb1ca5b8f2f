#!/bin/sh
# The panel and the settings as a screen reader finds them over AT-SPI: the
# panel is a window of its own while it is shown, with a named search field,
# the pinboard chips as page tabs and the cards as a list whose items say
# what they hold and where they stand; the arrows move the focused card, a
# search tells how many clips it found, the Menu key opens the card's menu
# and the menu can be read; no button or check box of the settings is
# without a name.
. "$(dirname "$0")/lib.sh"
e2e_setup
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"
e2e_start_accessibility

mkdir -p "$XDG_CONFIG_HOME/Paxlet"
printf '[General]\ndidLaunchBefore=true\n' >"$XDG_CONFIG_HOME/Paxlet/Paxlet.conf"
e2e_paste_target
e2e_start_paxlet
for text in "erster Eintrag" "Rechnung 4711 an Müller" "dritter Eintrag"; do
    e2e_copy_text "$text"
    e2e_expect_eventually 5 "copied: $text" "SELECT count(*) FROM ClipItem WHERE text = '$text'" 1
done

tree() { /usr/bin/python3 "$(dirname "$0")/atspi-tree.py" Paxlet; }
# has WHAT PATTERN: a line of the tree matches the extended PATTERN (fields
# window, role, name, description, states, separated by tabs).
has() {
    local read
    read=$(tree)
    if printf '%s\n' "$read" | grep -qE -- "$2"; then
        e2e_log "ok   $1"
    else
        e2e_log "FAIL $1: no line matches $2; the tree:"
        printf '%s\n' "$read" | sed 's/^/    /' >&2
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}
lacks() {
    local found
    found=$(tree)
    found=$(printf '%s\n' "$found" | grep -E -- "$2" || true)
    if [ -z "$found" ]; then
        e2e_log "ok   $1"
    else
        e2e_log "FAIL $1:"
        printf '%s\n' "$found" | sed 's/^/    /' >&2
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}
tab=$(printf '\t')
panel="^Paxlet – Verlauf$tab"

lacks "no panel in the tree while it is hidden" "$panel"
e2e_open_panel
has "the panel is a window" "^Paxlet – Verlauf${tab}frame$tab"
has "the search field is named and has the keyboard" "${panel}text${tab}Suchen$tab.*${tab}[^$tab]*focused"
has "the history chip is the selected page tab" "${panel}page tab${tab}Verlauf$tab.*${tab}[^$tab]*selected"
has "the cards are a list named after the shown list" "${panel}list${tab}Verlauf$tab"
has "the first card says what it holds, where it stands and its shortcut" \
    "${panel}list item${tab}Text, vor [0-9]+ Sekunden?, aus paste-target: dritter Eintrag${tab}1 von [0-9]+, Strg\+1${tab}focused,selected"
has "the third card" "${panel}list item${tab}Text, .*: erster Eintrag${tab}3 von [0-9]+, Strg\+3$tab"

xdotool key Right
sleep 0.3
has "Right moves the focused card" "${panel}list item${tab}[^$tab]*Rechnung 4711 an Müller${tab}2 von [0-9]+, Strg\+2${tab}focused,selected"
lacks "only one card is focused" "${panel}list item${tab}[^$tab]*(dritter|erster) Eintrag$tab[^$tab]*${tab}focused"

xdotool type --delay 30 "rechnung"
sleep 0.5
has "the search tells how many clips it found" "${panel}text${tab}Suchen${tab}1 Treffer$tab"
xdotool key Escape
sleep 0.3

xdotool key Menu
sleep 0.5
has "the Menu key opens the card's menu, readable" "${tab}menu item${tab}Anheften an$tab"
xdotool key Escape
sleep 0.3
lacks "Escape closes the menu" "${tab}menu item${tab}Anheften an$tab"
xdotool key shift+F10
sleep 0.5
has "Shift+F10 opens it too" "${tab}menu item${tab}Kopieren$tab"
xdotool key Escape
sleep 0.3
has "the panel stays after the menu" "^Paxlet – Verlauf${tab}frame$tab"
xdotool key Escape
e2e_expect_hidden "Escape closes the panel"
lacks "the hidden panel leaves the tree" "$panel"

# Every pane of the settings, shown or not, is in the tree.
"$PAXLET_BIN" --settings
e2e_wait_for 10 sh -c "/usr/bin/python3 '$(dirname "$0")/atspi-tree.py' Paxlet | grep -q '^Allgemein – Paxlet${tab}frame'"
has "the settings are a window" "^Allgemein – Paxlet${tab}frame$tab"
lacks "no nameless control in the settings" \
    "^Allgemein – Paxlet${tab}(push button|toggle button|check box|radio button|combo box|text|spin button|slider|image)$tab$tab"

e2e_finish
