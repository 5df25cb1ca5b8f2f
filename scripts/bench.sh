#!/bin/sh
# Builds Paxlet and runs every benchmark, then prints one table: what was
# measured and the figures. The store and panel fixtures (10,000 and 100,000
# clips) are made on the first run and kept in the build folder. Takes about
# fifteen minutes; run it on an otherwise idle machine.
#   scripts/bench.sh [build folder]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}

"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAXLET_BUILD_TESTS=ON >/dev/null
cmake --build "$build"
build=$(cd "$build" && pwd)

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# Google Benchmark programs: one row per benchmark with its real time and
# counters.
for program in store_bench panel_bench panel_view_bench mirror_bench thumbnail_bench recognition_bench; do
    echo "bench: $program" >&2
    "$build/bench/$program" --benchmark_format=csv 2>/dev/null | awk -F, -v program="$program" '
        /^name,/ { gsub(/"/, ""); for (i = 1; i <= NF; i++) column[i] = $i; columns = NF; next }
        columns == 0 { next }
        {
            figures = sprintf("%.3f %s", $3, $5)
            for (i = 11; i <= columns; i++)
                if ($i != "") figures = figures sprintf(", %s %.2f", column[i], $i)
            gsub(/"/, "", $1)
            printf "%s/%s\t%s\n", program, $1, figures
        }' >>"$rows"
done

# Whole-process scripts on a private X server: one row per line they print.
for script in startup-bench first-copy-bench panel-latency capture-bench idle-bench; do
    echo "bench: $script" >&2
    "$top/bench/$script.sh" "$build" 2>/dev/null | while IFS= read -r line; do
        case "$line" in
        *:*) printf '%s/%s\t%s\n' "$script" "${line%%:*}" "${line#*: }" ;;
        ?*) printf '%s\t%s\n' "$script" "$line" ;;
        esac
    done >>"$rows"
done

# The panel while the text in 200 screenshots is recognised: one row per
# phase and one for the catch-up.
echo "bench: recognition_catchup_bench" >&2
"$build/bench/recognition_catchup_bench" 2>/dev/null | grep -v '^filling' | while IFS= read -r line; do
    printf 'recognition-catch-up\t%s\n' "$line"
done >>"$rows"

awk -F'\t' '
    { name[NR] = $1; figure[NR] = $2; if (length($1) > width) width = length($1) }
    END {
        printf "%-" width "s  %s\n", "benchmark", "figures"
        for (i = 1; i <= NR; i++) printf "%-" width "s  %s\n", name[i], figure[i]
    }' "$rows"
