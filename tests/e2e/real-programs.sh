#!/bin/sh
# Paxlet beside the programs people copy from and paste into, installed
# from Debian: a formatted page copied in Chromium keeps its HTML and pastes
# formatted into an editable field; a text copied in Mousepad (GTK) is
# stored with LF line ends and is the same clip as the text copied from a
# terminal; two files copied in PCManFM are two files and paste into
# another folder; a password copied in KeePassXC is skipped by its own
# marker (with the default rule for KeePassXC removed); the panel's Return
# pastes into XTerm, which takes neither Ctrl+V nor the clipboard.
. "$(dirname "$0")/lib.sh"
: "${PAXLET_BIN:?PAXLET_BIN must name the paxlet executable}"
for program in chromium mousepad pcmanfm keepassxc keepassxc-cli xterm dbus-run-session; do
    if ! command -v "$program" >/dev/null 2>&1; then
        e2e_log "SKIP: $program is missing (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
# The GTK programs and KeePassXC want a session bus: one of this scenario's
# own.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
    exec env E2E_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
fi
e2e_setup
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
mkdir -p "$XDG_CONFIG_HOME/Paxlet"
# No application rules: KeePassXC's secret must be skipped by its marker.
printf '[General]\ndidLaunchBefore=true\nexcludedApps=@ByteArray([])\n' >"$XDG_CONFIG_HOME/Paxlet/Paxlet.conf"
LANG=de_DE.UTF-8 e2e_start_paxlet

# program_window PATTERN SECONDS: waits for a visible window whose name
# matches PATTERN and makes it the target of pastes (E2E_TARGET).
program_window() {
    if ! e2e_wait_for "$2" xdotool search --onlyvisible --name "$1"; then
        e2e_log "FAIL no window named $1"
        E2E_FAILURES=$((E2E_FAILURES + 1))
        e2e_screenshot "missing-window"
        return 1
    fi
    E2E_TARGET=$(xdotool search --onlyvisible --name "$1" | tail -n 1)
    e2e_activate "$E2E_TARGET"
}

clips() { e2e_sql "SELECT count(*) FROM ClipItem"; }
clip_count_is() { [ "$(clips)" -eq "$1" ]; }

# expect_not_recorded WHAT: the content copied last was skipped: a marker
# copied after it is the only new clip.
expect_not_recorded() {
    local rows
    sleep 1
    rows=$(clips)
    e2e_copy_text "marker after $1"
    e2e_wait_for 10 clip_count_is $((rows + 1)) || true
    e2e_expect "$1 is not recorded" "$(clips):$(e2e_newest text)" "$((rows + 1)):marker after $1"
}

# --- Mousepad: GTK's text/plain carries CRLF, UTF8_STRING LF ---------------------
printf 'eins\nzwei\n' >"$E2E_TMP/notiz.txt"
e2e_spawn mousepad "$E2E_TMP/notiz.txt"
if program_window 'notiz\.txt' 30; then
    sleep 1
    xdotool key ctrl+a ctrl+c
    e2e_expect_eventually 10 "a text copied in Mousepad is recorded with LF line ends" \
        "SELECT count(*) FROM ClipItem WHERE text = 'eins' || char(10) || 'zwei' || char(10)" 1
    e2e_expect "no carriage return is stored" "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE instr(text, char(13))")" 0
    before=$(clips)
    printf 'eins\nzwei\n' >"$E2E_TMP/terminal-copy.txt"
    e2e_copy_file "$E2E_TMP/terminal-copy.txt"
    sleep 1
    e2e_expect "the same text from a terminal is the same clip" "$(clips)" "$before"
    e2e_expect "and is moved to the top" "$(e2e_newest "replace(text, char(10), '/')")" "eins/zwei/"
fi

# --- Chromium: formatting is HTML -----------------------------------------------
# F2 selects the formatted part, as a user's mouse would; F4 puts the
# caret into the editable field, which reports what a paste brings in the
# window's title.
cat >"$E2E_TMP/seite.html" <<'EOF'
<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>Quelle</title></head>
<body>
<h1 id="anfang">Rechnung 4711</h1>
<p>Betrag <b>fett</b> und <a href="https://example.org/">Verweis</a></p>
<table id="ende" border="1"><tr><td>Posten</td><td>12,50</td></tr></table>
<div id="ziel" contenteditable="true" style="min-height:3em;border:1px solid #888"></div>
<script>
var ziel = document.getElementById('ziel');
document.addEventListener('keydown', function (event) {
    if (event.key === 'F2') {
        var range = document.createRange();
        range.setStartBefore(document.getElementById('anfang'));
        range.setEndAfter(document.getElementById('ende'));
        window.getSelection().removeAllRanges();
        window.getSelection().addRange(range);
    } else if (event.key === 'F4') {
        ziel.focus();
    }
});
ziel.addEventListener('paste', function (event) {
    var html = event.clipboardData.getData('text/html');
    document.title = 'Eingefuegt ' + (html.indexOf('<b>') >= 0 && html.indexOf('<table') >= 0 ? 'mit HTML' : 'ohne HTML');
});
</script>
</body></html>
EOF
e2e_spawn chromium --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --disable-quic --password-store=basic \
    --disable-features=Translate --test-type --user-data-dir="$E2E_TMP/chromium" --window-size=1000,700 "file://$E2E_TMP/seite.html" \
    >"$E2E_TMP/chromium.log" 2>&1
if program_window '^Quelle - Chromium$' 60; then
    sleep 2
    before=$(clips)
    # A click gives the page the keyboard.
    xdotool mousemove --window "$E2E_TARGET" 600 600 click 1
    sleep 0.5
    xdotool key F2
    sleep 0.3
    xdotool key ctrl+c
    e2e_wait_for 10 clip_count_is $((before + 1)) || true
    e2e_expect "the page's text is recorded" \
        "$(e2e_newest "instr(text, 'Rechnung 4711') > 0 AND instr(text, 'fett') > 0")" 1
    e2e_expect "with its HTML" "$(e2e_sql "SELECT instr(CAST(bytes AS TEXT), '<b>') > 0
        AND instr(CAST(bytes AS TEXT), '<table') > 0 FROM ExternalData
        WHERE key = (SELECT htmlData FROM ClipItem ORDER BY createdAt DESC LIMIT 1)")" 1
    xdotool key F4
    if e2e_open_panel; then
        xdotool key Return
        if e2e_wait_for 10 sh -c 'xdotool getwindowname "$1" | grep -q "^Eingefuegt"' title "$E2E_TARGET"; then
            e2e_expect "the card pastes into Chromium with its HTML" \
                "$(xdotool getwindowname "$E2E_TARGET")" "Eingefuegt mit HTML - Chromium"
        else
            e2e_expect "the card pastes into Chromium" "$(xdotool getwindowname "$E2E_TARGET")" "Eingefuegt …"
            e2e_screenshot chromium-paste
        fi
    fi
fi

# --- PCManFM: a list ended by NUL, and pasting files back --------------------------
mkdir -p "$E2E_TMP/quelle" "$E2E_TMP/ablage"
printf 'Bericht\n' >"$E2E_TMP/quelle/Bericht.txt"
printf 'Notiz\n' >"$E2E_TMP/quelle/Notiz zwei.txt"
e2e_spawn pcmanfm --no-desktop "$E2E_TMP/quelle"
if program_window '^quelle$' 30; then
    sleep 1
    before=$(clips)
    xdotool key ctrl+a ctrl+c
    e2e_wait_for 10 clip_count_is $((before + 1)) || true
    e2e_expect "two files copied in PCManFM are two files" \
        "$(e2e_newest "kindRaw, json_array_length(filePaths)")" "file|2"
    e2e_spawn pcmanfm --no-desktop "$E2E_TMP/ablage"
    if program_window '^ablage$' 30; then
        sleep 1
        if e2e_open_panel; then
            xdotool key Return
            if e2e_wait_for 10 test -e "$E2E_TMP/ablage/Notiz zwei.txt" -a -e "$E2E_TMP/ablage/Bericht.txt"; then
                e2e_log "ok   the card pasted into another folder copies both files"
            else
                e2e_expect "the card pasted into another folder copies both files" \
                    "$(ls "$E2E_TMP/ablage" | tr '\n' ' ')" "Bericht.txt Notiz zwei.txt"
                e2e_screenshot pcmanfm-paste
            fi
        fi
    fi
fi

# --- KeePassXC: its secret is skipped by its marker ---------------------------------
database="$E2E_TMP/tresor.kdbx"
printf 'Datenbank-Passwort-1\nDatenbank-Passwort-1\n' | keepassxc-cli db-create -q -p "$database" >/dev/null 2>&1
printf 'Datenbank-Passwort-1\nGeheim-Tresor-4711\n' | keepassxc-cli add -q -u nutzer -p "$database" Eintrag >/dev/null 2>&1
mkdir -p "$XDG_CONFIG_HOME/keepassxc"
printf '[General]\nConfigVersion=2\n[GUI]\nCheckForUpdates=false\nMinimizeOnStartup=false\n' \
    >"$XDG_CONFIG_HOME/keepassxc/keepassxc.ini"
printf 'Datenbank-Passwort-1\n' >"$E2E_TMP/pw"
e2e_spawn sh -c 'exec keepassxc --pw-stdin "$1" <"$2"' keepassxc "$database" "$E2E_TMP/pw" >"$E2E_TMP/keepassxc.log" 2>&1
if program_window 'tresor.*KeePassXC' 30; then
    sleep 2
    before=$(clips)
    # The search field has the keyboard; Down selects the first entry, whose
    # password Ctrl+C copies.
    xdotool key Down ctrl+c
    if e2e_wait_for 5 sh -c 'xclip -o -selection clipboard | grep -q Geheim-Tresor-4711'; then
        e2e_log "ok   KeePassXC copied the password"
    else
        e2e_expect "KeePassXC copied the password" "$(xclip -o -selection clipboard 2>&1 | head -c 40)" "Geheim…"
        e2e_screenshot keepassxc-copy
    fi
    expect_not_recorded "KeePassXC's password"
    e2e_expect "the password is nowhere in the store" \
        "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE instr(text, 'Geheim-Tresor')")" 0
fi

# --- XTerm: Shift+Insert with the primary selection -----------------------------------
e2e_copy_text "Zeile aus Paxlet
"
e2e_expect_eventually 10 "the line to paste is recorded" \
    "SELECT count(*) FROM ClipItem WHERE text = 'Zeile aus Paxlet' || char(10)" 1
e2e_spawn xterm -title terminal -e sh -c 'exec cat >"$1"' cat "$E2E_TMP/terminal.txt"
if program_window '^terminal$' 20; then
    sleep 0.5
    if e2e_open_panel; then
        xdotool key Return
        if e2e_wait_for 10 grep -qx 'Zeile aus Paxlet' "$E2E_TMP/terminal.txt"; then
            e2e_log "ok   the panel's Return pastes into XTerm"
        else
            e2e_expect "the panel's Return pastes into XTerm" "$(od -c "$E2E_TMP/terminal.txt" | head -n 3)" \
                "Zeile aus Paxlet"
            e2e_screenshot xterm-paste
        fi
    fi
fi

e2e_finish
