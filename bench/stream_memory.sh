#!/usr/bin/env bash
# Peak memory of spirona-calc against the number of designs: one design is the floor, and the
# runs of 1,000 and 40,000 designs (text, JSON, CSV, and a report of 1,000 pages) are given as
# ratios to it; designs are streamed, so every ratio stays near 1.
# Usage: bench/stream_memory.sh [BUILD_DIR]
set -euo pipefail
calc=${1:-build}/cli/spirona-calc
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

ratio() {
    awk -v a="$1" -v b="$floor" 'BEGIN { printf "%.2fx", a / b }'
}

peak_kb() {
    /usr/bin/time -f %M "$calc" "$@" 2>&1 >/dev/null | tail -1
}

floor=$(peak_kb --frequency 435 --turns 10)
echo "one design: $floor KB"
turns=$(seq -s, 3 1 42)  # 40 numbers of turns
for frequencies in "$(seq -s, 100 40 1060)" "$(seq -s, 100 1 1099)"; do
    count=$(( $(tr -cd , <<<"$frequencies" | wc -c) + 1 ))
    for format in text json csv; do
        kb=$(peak_kb --frequency "$frequencies" --turns "$turns" --format "$format")
        echo "$((count * 40)) designs as $format: $kb KB, $(ratio "$kb")"
    done
done
kb=$(peak_kb --frequency "$(seq -s, 100 40 1060)" --turns "$turns" --format csv \
    --report "$scratch/r.html")
echo "1000 designs with a report: $kb KB, $(ratio "$kb")"
