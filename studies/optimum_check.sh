#!/bin/bash
# The gain goal's answer for 2401 MHz within 500 mm, over both grounds, checked in the
# independent model (studies/optimum_check.py): spirona-calc's axial gain beside the independent
# model's, each against the power radiated, with the whole command's wall time. Writes
# studies/optimum_check.csv. About half an hour of two processors; `nice` it on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
CALC=${CALC:-build/cli/spirona-calc}
out=studies/optimum_check.csv
echo "frequency_mhz,ground,turns,calc_gain_dbi,check_gain_dbi,check_raw_dbi,check_average_gain,difference_db,emerson_dbi,command_seconds" > "$out.tmp"
for ground in disc perfect; do
    tmp=$(mktemp -d)
    start=$(date +%s)
    "$CALC" --optimise gain --frequency 2401 --max-length 500 --ground "$ground" --format json \
        --quiet > "$tmp/run.json"
    seconds=$(( $(date +%s) - start ))
    emerson=$(python3 -c "import json,sys; print('%.2f' % json.load(open(sys.argv[1]))['optimisation']['best']['emerson_gain_dbi'])" "$tmp/run.json")
    row=$(python3 studies/optimum_check.py "$tmp/run.json" --ground "$ground")
    echo "$row,$emerson,$seconds" | tee -a "$out.tmp"
    rm -r "$tmp"
done
mv "$out.tmp" "$out"
