#!/bin/sh
# Bad clipboard input: a 100 MB text, text that is not UTF-8, a PNG target
# holding garbage, an empty clipboard, owners that die or never answer
# during a transfer, 10,000 files, a URI list with foreign and malformed
# entries. After each the monitor keeps running and nothing stored is lost.
. "$(dirname "$0")/lib.sh"
e2e_setup
e2e_start_capture

e2e_copy_and_wait "kept from the start"

# 100 MB of text arrive whole.
{ printf 'big:'; head -c 104857600 /dev/zero | tr '\0' 'a'; } >"$E2E_TMP/big.txt"
before=$(e2e_stored_count)
e2e_copy_file "$E2E_TMP/big.txt"
e2e_wait_stored $((before + 1)) 60 || true
e2e_expect "100 MB text" "$(e2e_newest "kindRaw, length(text)")" "text|104857604"
rm -f "$E2E_TMP/big.txt"

# Bytes that are not UTF-8 become replacement characters.
printf 'ok \377\376 end' >"$E2E_TMP/latin.txt"
before=$(e2e_stored_count)
e2e_copy_file "$E2E_TMP/latin.txt"
e2e_wait_stored $((before + 1)) 10 || true
e2e_expect "text that is not UTF-8" "$(e2e_newest "kindRaw, instr(hex(text), 'EFBFBD') > 0, substr(text, 1, 3)")" "text|1|ok "

# Garbage under image/png: no image, and no fallback to the valid TIFF.
"$E2E_BIN/clip-offer" --write-image "$E2E_TMP/valid.tiff" 4x4
printf 'not a png at all' >"$E2E_TMP/garbage.png"
e2e_offer "image/png=@$E2E_TMP/garbage.png" "image/tiff=@$E2E_TMP/valid.tiff"
e2e_expect_not_recorded "PNG target with garbage"

# An empty text, then a clipboard without owner.
e2e_copy_file /dev/null
e2e_expect_not_recorded "empty text"
e2e_copy_and_wait "owner about to go"
e2e_stop "$E2E_LAST_PID"
sleep 1
e2e_expect "owner gone: nothing new" "$(e2e_newest text)" "owner about to go"
e2e_expect_not_recorded "clipboard without owner"

# Owners that die during the transfer or never answer: one timeout at most
# (Qt gives up after 5 s), then the next copy is recorded.
for misbehaviour in --die-on-request --hang --hang-on-request; do
    e2e_offer "$misbehaviour" "text/uri-list=file:///tmp/x" "text/plain=t" "text/rtf=r" \
        "image/png=p" "image/tiff=t"
    start=$(date +%s)
    e2e_expect_not_recorded "owner $misbehaviour"
    e2e_log "     (recovered after $(( $(date +%s) - start )) s)"
done

# 10,000 files.
i=0
: >"$E2E_TMP/many.list"
while [ $i -lt 10000 ]; do
    printf 'file:///tmp/many/file-%05d.txt\r\n' $i
    i=$((i + 1))
done >"$E2E_TMP/many.list"
before=$(e2e_stored_count)
e2e_offer "text/uri-list=@$E2E_TMP/many.list"
e2e_wait_stored $((before + 1)) 20 || true
e2e_expect "10,000 files" \
    "$(e2e_newest "kindRaw, json_array_length(filePaths), json_extract(filePaths, '\$[9999]')")" \
    "file|10000|/tmp/many/file-09999.txt"

# Only local files count in a URI list.
before=$(e2e_stored_count)
e2e_offer "text/uri-list=https://example.com/
file:///tmp/only%20local.txt
not a uri
file://otherhost/share/x
file:///%zz
"
e2e_wait_stored $((before + 1)) 10 || true
e2e_expect "foreign and malformed URIs" "$(e2e_newest "kindRaw, filePaths")" 'file|["/tmp/only local.txt"]'
before=$(e2e_stored_count)
e2e_offer "text/uri-list=https://example.com/" "text/plain=https://example.com/"
e2e_wait_stored $((before + 1)) 10 || true
e2e_expect "no local file: the text counts" "$(e2e_newest "kindRaw, text")" "link|https://example.com/"

e2e_expect "first clip kept" "$(e2e_sql "SELECT count(*) FROM ClipItem WHERE text = 'kept from the start'")" "1"
e2e_expect "monitor still running" "$(e2e_capture_running && echo yes)" "yes"
e2e_finish
