#!/bin/sh
# Copies made in other applications become clips: text, a repeated text, a
# link, a colour, text with RTF, PNG and TIFF images, files; a password
# manager's secret and copies in an excluded application are not recorded;
# the source application comes from the active window's desktop entry.
. "$(dirname "$0")/lib.sh"
e2e_setup

e2e_desktop_entry org.example.Editor "Editor" "Name[de]=Textbearbeitung" "StartupWMClass=ExampleEditor"
e2e_desktop_entry org.example.Vault "Vault" "StartupWMClass=ExampleVault"
e2e_copy_text "copied before the start"
LANG=de_DE.UTF-8 e2e_start_capture --exclude org.example.Vault

# Plain text, and the same text again: one clip, moved to the top.
e2e_copy_and_wait "Hallo Welt"
e2e_expect "text" "$(e2e_newest "kindRaw, text")" "text|Hallo Welt"
e2e_copy_and_wait "something else"
e2e_copy_and_wait "Hallo Welt"
e2e_expect "repeated text is one clip" "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE text = 'Hallo Welt'")" "1"
e2e_expect "repeated text is on top" "$(e2e_newest text)" "Hallo Welt"

e2e_copy_and_wait "  https://example.com/path?q=1  "
e2e_expect "link" "$(e2e_newest "kindRaw, text")" "link|https://example.com/path?q=1"
e2e_copy_and_wait "#1a2B3c"
e2e_expect "colour" "$(e2e_newest "kindRaw, text")" "color|#1a2B3c"

before=$(e2e_stored_count)
e2e_offer "text/plain=fett" "text/rtf={\\rtf1\\ansi {\\b fett}}"
e2e_wait_stored $((before + 1)) 10 || true
e2e_expect "text with RTF" "$(e2e_newest "kindRaw, text")" "text|fett"
e2e_expect "RTF kept" "$(e2e_newest_bytes rtfData)" "$(printf '%s' '{\rtf1\ansi {\b fett}}' | od -An -tx1 | tr -d ' \n' | tr a-f A-F)"

"$E2E_BIN/clip-offer" --write-image "$E2E_TMP/seven.png" 7x5
"$E2E_BIN/clip-offer" --write-image "$E2E_TMP/nine.tiff" 9x4
before=$(e2e_stored_count)
e2e_copy_file "$E2E_TMP/seven.png" image/png
e2e_wait_stored $((before + 1)) 10 || true
e2e_expect "PNG image" "$(e2e_newest "kindRaw, imageWidth, imageHeight")" "image|7|5"
e2e_expect "PNG kept as offered" "$(e2e_newest_bytes imageData)" "$(od -An -tx1 "$E2E_TMP/seven.png" | tr -d ' \n' | tr a-f A-F)"
before=$(e2e_stored_count)
e2e_copy_file "$E2E_TMP/nine.tiff" image/tiff
e2e_wait_stored $((before + 1)) 10 || true
e2e_expect "TIFF image" "$(e2e_newest "kindRaw, imageWidth, imageHeight")" "image|9|4"
e2e_expect "TIFF stored as PNG" "$(e2e_newest_bytes imageData | cut -c1-16)" "89504E470D0A1A0A"

# Two files, offered as a file manager does.
mkdir -p "$HOME/Dokumente"
: >"$HOME/Dokumente/a.txt"
: >"$HOME/Dokumente/b c.txt"
before=$(e2e_stored_count)
e2e_offer "text/uri-list=file://$HOME/Dokumente/a.txt
file://$HOME/Dokumente/b%20c.txt
" "x-special/gnome-copied-files=copy
file://$HOME/Dokumente/a.txt
file://$HOME/Dokumente/b%20c.txt" "text/plain=$HOME/Dokumente/a.txt"
e2e_wait_stored $((before + 1)) 10 || true
e2e_expect "files" "$(e2e_newest "kindRaw, json_array_length(filePaths), replace(text, char(10), '/')")" \
    "file|2|$HOME/Dokumente/a.txt/$HOME/Dokumente/b c.txt"

# A KeePassXC-style secret.
e2e_offer "text/plain=geheim-123" "x-kde-passwordManagerHint=secret"
e2e_expect_not_recorded "password-manager secret"
e2e_expect "secret nowhere" "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE text LIKE '%geheim%'")" "0"
# Its program quits and another client (a clipboard daemon) offers the same
# text without the marker.
e2e_copy_text "geheim-123"
e2e_expect_not_recorded "the secret offered again unmarked"
e2e_expect "secret still nowhere" "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE text LIKE '%geheim%'")" "0"

# A copy while an excluded application is active.
e2e_window ExampleVault
e2e_copy_text "copied in the vault"
sleep 1
e2e_close_window
e2e_expect_not_recorded "copy in an excluded application"

# The source application of a copy.
e2e_window ExampleEditor
e2e_copy_and_wait "from the editor"
e2e_expect "source application" "$(e2e_newest "text, sourceBundleID, sourceAppName")" \
    "from the editor|org.example.Editor|Textbearbeitung"
e2e_close_window

e2e_expect "copy before the start not recorded" \
    "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE text = 'copied before the start'")" "0"
e2e_expect "monitor still running" "$(e2e_capture_running && echo yes)" "yes"
e2e_finish
