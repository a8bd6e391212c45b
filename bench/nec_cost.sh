#!/bin/sh
# Measures what one nec2c solve costs against the model's segment count: peak memory and CPU
# time of a single-frequency deck of helices of growing length over the wire-grid disc, each
# run REPEATS times (the least CPU time is kept). The constants of nec/nec_cost.cpp are fitted
# to its output. Usage: bench/nec_cost.sh BUILD_DIR [REPEATS]
set -eu
build=${1:?usage: bench/nec_cost.sh BUILD_DIR [REPEATS]}
repeats=${2:-3}
calc="$build/cli/spirona-calc"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
echo "ground turns segments peak_kB cpu_s"
for case in "disc 5" "disc 10" "disc 20" "disc 30" "disc 45" "disc 60" "perfect 30"; do
    set -- $case
    "$calc" --frequency 435 --turns "$2" --ground "$1" --nec "$work/full.nec" > /dev/null
    # The geometry of the full deck, solved at the design frequency only.
    sed '/^FR/,$d' "$work/full.nec" > "$work/one.nec"
    printf 'FR 0 1 0 0 435 0\nXQ\nEN\n' >> "$work/one.nec"
    segments=$(awk '/^G[WH] /{s += $3} END {print s}' "$work/one.nec")
    best=""
    peak=0
    i=0
    while [ $i -lt "$repeats" ]; do
        /usr/bin/time -f '%M %U %S' -o "$work/time" nice -n 10 \
            nec2c -i "$work/one.nec" -o "$work/one.out" > /dev/null
        read -r kb user system < "$work/time"
        cpu=$(echo "$user + $system" | bc)
        peak=$kb
        if [ -z "$best" ] || [ "$(echo "$cpu < $best" | bc)" = 1 ]; then best=$cpu; fi
        i=$((i + 1))
    done
    echo "$1 $2 $segments $peak $best"
done
