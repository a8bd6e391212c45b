#!/bin/sh
# Measures the optimiser's goals: the solves and wall time of each, against a floor measured in
# the same run (one converged solve of the usual 500 mm helix at 2401 MHz, 1.0 wavelength round at
# 13.5 degrees), so that a loaded machine shows as a slower floor, not a slower optimiser.
# Usage: bench/optimise_bench.sh BUILD_DIR [JOBS]   (builds with -DSPIRONA_BENCHMARKS=ON)
set -eu
build=${1:?usage: bench/optimise_bench.sh BUILD_DIR [JOBS]}
jobs=${2:-2}
run="$build/bench/optimise_run"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

start=$(date +%s.%N)
nice "$run" goal=score mhz=2401 length=500 ground=perfect c=1.0 pitch=13.5 gap=12
floor=$(echo "$(date +%s.%N) - $start" | bc)
echo "floor: one converged solve took $floor s"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"

for case in "gain mhz=2401 length=500 ground=perfect tolerance" \
            "gain mhz=2401 length=500 ground=disc" \
            "band mhz=2401 length=250 ground=perfect solves=400"; do
    set -- $case
    goal=$1
    shift
    start=$(date +%s.%N)
    nice "$run" goal="$goal" jobs="$jobs" "$@" > "$work/out" 2> /dev/null
    wall=$(echo "$(date +%s.%N) - $start" | bc)
    echo "== $goal $*: wall $wall s, $(echo "$wall / $floor" | bc) floors," \
         "load $(cut -d' ' -f1-3 /proc/loadavg)"
    cat "$work/out"
done
