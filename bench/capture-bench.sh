#!/bin/sh
# Whole-process figures of clipboard capture on a private X server:
#   - latency from an xclip copy to the committed store row, median and 95th
#     percentile over 50 copies, measured from the start of xclip and from
#     the moment the monitor's process saw the clipboard change hands (the
#     0.4 s poll bounds the second);
#   - CPU time per capture over those 50 copies (the whole monitor process,
#     its reading thread included);
#   - CPU time of the idle monitor over 60 s;
#   - peak memory while a 100 MB text is captured, and the longest time the
#     main thread was held up while a 100 MB text and a 50 MB PNG are
#     captured.
# Usage: bench/capture-bench.sh [build folder]   (default: build)
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
export E2E_BIN="$build/tests/e2e"
. "$top/tests/e2e/lib.sh"
e2e_setup
e2e_start_capture

cpu_ticks() {
    # utime + stime, fields 14 and 15 of /proc/PID/stat (after the command name)
    sed 's/^.*) //' "/proc/$E2E_CAPTURE_PID/stat" | awk '{ print $12 + $13 }'
}
hz=$(getconf CLK_TCK)

# -- latency -------------------------------------------------------------------
cpu_before=$(cpu_ticks)
: >"$E2E_TMP/latencies"
: >"$E2E_TMP/after-change"
i=0
while [ $i -lt 50 ]; do
    # Copies fall at every phase of the poll interval.
    sleep "0.$(printf '%03d' $(( (i * 83) % 400 )))"
    before=$(e2e_stored_count)
    printf 'latency %s' "$i" >"$E2E_TMP/copied"
    start=$(date +%s%N)
    e2e_copy_file "$E2E_TMP/copied"
    e2e_wait_stored $((before + 1)) 10
    stored=$(grep '^stored' "$E2E_CAPTURE_OUT" | tail -n 1 | cut -d' ' -f2)
    changed=$(grep '^changed' "$E2E_CAPTURE_OUT" | tail -n 1 | cut -d' ' -f2)
    echo $(( (stored - start) / 1000 )) >>"$E2E_TMP/latencies"
    echo $(( (stored - changed) / 1000 )) >>"$E2E_TMP/after-change"
    i=$((i + 1))
done
cpu_after=$(cpu_ticks)
# summary FILE LABEL: median, 95th percentile, min and max of 50 values (µs).
summary() {
    sort -n "$1" >"$1.sorted"
    echo "$2: median $(( $(sed -n '25p' "$1.sorted") / 1000 )) ms," \
        "p95 $(( $(sed -n '48p' "$1.sorted") / 1000 )) ms," \
        "min $(( $(head -n 1 "$1.sorted") / 1000 )) ms, max $(( $(tail -n 1 "$1.sorted") / 1000 )) ms"
}
summary "$E2E_TMP/latencies" "latency from starting xclip to the committed row"
summary "$E2E_TMP/after-change" "latency from the clipboard changing hands to the committed row"
echo "CPU per capture: $(( (cpu_after - cpu_before) * 1000000 / hz / 50 )) µs" \
    "(50 copies with the idle polling between them)"

# -- idle CPU --------------------------------------------------------------------
sleep 2
first=$(cpu_ticks)
sleep 60
second=$(cpu_ticks)
echo "idle CPU over 60 s: $(( (second - first) * 1000 / hz )) ms"

# -- peak memory and main-thread stalls -------------------------------------------
# Again, with the event loop's hold-ups measured.
e2e_stop "$E2E_CAPTURE_PID"
e2e_start_capture --stall-probe
peak() {
    awk '/VmHWM/ { print $2 }' "/proc/$E2E_CAPTURE_PID/status"
}
baseline=$(peak)
{ printf 'big:'; head -c 104857600 /dev/zero | tr '\0' 'a'; } >"$E2E_TMP/big.txt"
before=$(e2e_stored_count)
start=$(date +%s%N)
e2e_copy_file "$E2E_TMP/big.txt"
e2e_wait_stored $((before + 1)) 120
stored=$(grep '^stored' "$E2E_CAPTURE_OUT" | tail -n 1 | cut -d' ' -f2)
sleep 0.5
echo "100 MB text: peak resident memory $(( $(peak) / 1024 )) MB (before: $((baseline / 1024)) MB)," \
    "stored after $(( (stored - start) / 1000000 )) ms"
echo "100 MB text: longest main-thread stall $(( $(grep '^stall' "$E2E_CAPTURE_OUT" | tail -n 1 | cut -d' ' -f2) / 1000 )) ms"
rm -f "$E2E_TMP/big.txt"

# A 50 MB PNG of noise, stored uncompressed so that it keeps its size.
python3 - "$E2E_TMP/big.png" <<'PNG_END'
import random, struct, sys, zlib
width, height = 4096, 4270
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + random.randbytes(width * 3) for _ in range(height))
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows, 0)) + chunk(b"IEND", b""))
PNG_END
before=$(e2e_stored_count)
start=$(date +%s%N)
e2e_copy_file "$E2E_TMP/big.png" image/png
e2e_wait_stored $((before + 1)) 120
stored=$(grep '^stored' "$E2E_CAPTURE_OUT" | tail -n 1 | cut -d' ' -f2)
sleep 0.5
echo "50 MB PNG ($(( $(stat -c %s "$E2E_TMP/big.png") / 1048576 )) MB): stored after $(( (stored - start) / 1000000 )) ms," \
    "longest main-thread stall $(( $(grep '^stall' "$E2E_CAPTURE_OUT" | tail -n 1 | cut -d' ' -f2) / 1000 )) ms"
