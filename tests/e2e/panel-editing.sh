#!/bin/sh
# Editing in the panel of the real application: the Return that names a
# board (made from the card menu, or renamed from the board menu) and the
# Escape that ends an edit (board name, text editor) belong to the edit
# alone: the panel stays, and the selected clip is neither written back nor
# pasted into the window that was active before.
. "$(dirname "$0")/lib.sh"
e2e_setup
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"

e2e_paste_target
e2e_start_paxlet
for text in "erster Eintrag" "zweiter Eintrag"; do
    e2e_copy_text "$text"
    e2e_expect_eventually 5 "copied: $text" "SELECT count(*) FROM ClipItem WHERE text = '$text'" 1
done

# The newest clip with its time: a write-back moves the time on.
newest() { e2e_sql "SELECT text || ' ' || createdAt FROM ClipItem ORDER BY createdAt DESC LIMIT 1"; }
shown() { if e2e_panel_window >/dev/null; then echo shown; else echo hidden; fi; }
before=$(newest)
field=$(e2e_field)
untouched() {
    sleep 0.7
    e2e_expect "$1: the panel stays" "$(shown)" "shown"
    e2e_expect "$1: the selected clip is not written back" "$(newest)" "$before"
    e2e_expect "$1: nothing is pasted" "$(e2e_field)" "$field"
}
boards() { e2e_sql "SELECT group_concat(name, ',') FROM (SELECT name FROM Pinboard ORDER BY createdAt)"; }

# The panel spans the screen (1280 x 800) from y 220; the first card's
# middle, and the first board's chip right of the search box and the
# history chip.
card="120 420"
chip="430 252"

# Card menu → "Anheften an" → "Neue Pinnwand …", a name, Return.
xdotool mousemove 600 300
e2e_open_panel
xdotool mousemove $card click 3
sleep 0.5
xdotool key Down Down Down Down Down Right
sleep 0.3
xdotool key Return
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 30 "Reisen"
e2e_screenshot panel-editing-name
xdotool key Return
e2e_expect_eventually 5 "Return names the new board" "SELECT group_concat(name) FROM Pinboard" "Reisen"
untouched "naming a board from the card menu"

# Board menu → "Umbenennen", a name, Return.
xdotool mousemove $chip click 3
sleep 0.5
e2e_screenshot panel-editing-board-menu
xdotool key Down Return
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 30 "Projekte"
xdotool key Return
e2e_expect_eventually 5 "Return renames the board" "SELECT group_concat(name) FROM Pinboard" "Projekte"
untouched "renaming a board"

# Escape while renaming keeps the name.
xdotool mousemove $chip click 3
sleep 0.5
xdotool key Down Return
sleep 0.5
xdotool type --delay 30 "xyz"
xdotool key Escape
sleep 0.3
e2e_expect "Escape keeps the name" "$(boards)" "Projekte"
untouched "Escape in the name field"

# Escape in the text editor ("Bearbeiten …") keeps the text.
xdotool mousemove $card click 3
sleep 0.5
xdotool key Down Down Down Down Return
sleep 0.5
xdotool type --delay 30 " mehr"
xdotool key Escape
sleep 0.3
e2e_expect "Escape keeps the text" "$(e2e_newest text)" "zweiter Eintrag"
untouched "Escape in the text editor"

# The board's colours, for the eye.
xdotool mousemove $chip click 3
sleep 0.5
xdotool key Down Down Right
sleep 0.5
e2e_screenshot panel-editing-colors
xdotool key Escape Escape
sleep 0.3
e2e_expect "closing the menus keeps the panel" "$(shown)" "shown"

# Browsing keys still work: Return pastes the selected clip.
xdotool key Return
e2e_expect_hidden "Return pastes after the edits"
e2e_expect_field "the selected clip is pasted" "zweiter Eintrag"

e2e_finish
