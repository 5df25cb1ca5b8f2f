#!/bin/sh
# The panel under a compositing manager (xcompmgr): its window reaches a
# margin beyond the panel for the shadow, it asks for blur behind the panel,
# and a click into that margin falls through to the window below it, which
# gets the press, while the panel closes.
. "$(dirname "$0")/lib.sh"
e2e_setup
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"
e2e_spawn sh -c "exec xcompmgr 2>/dev/null"
# It owns the compositing selection once it runs.
sleep 1

e2e_paste_target
target=$E2E_TARGET
target_out=$E2E_TARGET_OUT
# Its field reaches from above the panel into the shadow's margin.
xdotool windowmove --sync "$target" 400 170
top=$(xwininfo -id "$target" | awk '/Absolute upper-left Y/ {print $NF}')

e2e_start_paxlet
e2e_copy_text "eins"
e2e_expect_eventually 5 "copied" "SELECT count(*) FROM ClipItem WHERE text = 'eins'" 1

# The settings window of the first launch may still come up and take the
# focus, which closes the panel: then once more.
xdotool mousemove 600 400
tries=0
until e2e_activate "$target" && xdotool key ctrl+alt+v && e2e_wait_for 3 e2e_panel_window && sleep 1 &&
    e2e_panel_window >/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -ge 3 ]; then
        e2e_log "FAIL the hot key did not show the panel"
        exit 1
    fi
done
sleep 0.5
panel=$(e2e_panel_window)
geometry=$(xwininfo -id "$panel" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x","y" "w"x"h}')
# The panel itself at 10,220 1260x360, the window 24 pixels more above and
# below it, and at the sides as far as the screen reaches.
e2e_expect "window with the shadow's margin, within the screen" "$geometry" "0,196 1280x408"
e2e_expect "blur asked for behind the panel" \
    "$(xprop -id "$panel" _KDE_NET_WM_BLUR_BEHIND_REGION | grep -c 'CARDINAL')" "1"
e2e_screenshot panel-composited

# In the margin above the panel, over the target's field.
y=$((top + 30))
if [ "$y" -lt 196 ] || [ "$y" -ge 220 ]; then
    e2e_log "FAIL the target's field is not under the margin (y $y)"
    exit 1
fi
xdotool mousemove 700 "$y" click 1
if e2e_wait_for 5 e2e_panel_hidden; then e2e_log "ok   a click into the margin closes the panel"; else
    e2e_expect "a click into the margin closes the panel" "shown" "hidden"; fi
if e2e_wait_for 5 grep -q '^#press 1' "$target_out"; then e2e_log "ok   the window below gets the press"; else
    e2e_expect "the window below gets the press" "nothing" "#press 1"; fi

e2e_finish
