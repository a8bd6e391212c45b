#!/bin/bash
# The model's convergence: each design of the table over both grounds, as spirona-calc models it
# (density 1), with the helix's segments and the disc's mesh doubled (density 2), and with the
# feed wire in twice as many segments (a source segment half as long). Writes
# studies/convergence.csv and prints, per design, how far each change moves the axial gain and
# the input impedance. Run from the repository after building; about 10 minutes of CPU (the
# doubled discs take most of it), `nice` it on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
. studies/simulate_row.sh
out=studies/convergence.csv
echo "frequency_mhz,turns,ground,density,feed_segments,gain_dbi,real_ohm,imag_ohm,hpbw_phi0_deg,hpbw_phi90_deg,average_gain" > "$out.tmp"
for design in 144/6 435/10 1296/12 2401/15 10368/8; do
    frequency=${design%/*} turns=${design#*/}
    for ground in perfect disc; do
        for model in 1/3 2/3 1/5; do
            density=${model%/*} feed=${model#*/}
            row=$(simulate_row --frequency "$frequency" --turns "$turns" --ground "$ground" \
                --model-density "$density" --feed-segments "$feed" --average-gain)
            echo "$frequency,$turns,$ground,$density,$feed,$row" | tee -a "$out.tmp"
        done
    done
done
mv "$out.tmp" "$out"
# Against the model as it is: the change in axial gain (dB) and in |Z| (per cent of |Z|).
awk -F, 'NR > 1 { key = $1 "," $2 "," $3; model = $4 "/" $5
        if (model == "1/3") { g[key] = $6; r[key] = $7; x[key] = $8; keys[++n] = key }
        else { dz = sqrt(($7 - r[key])^2 + ($8 - x[key])^2) / sqrt(r[key]^2 + x[key]^2) * 100
               d[key, model] = sprintf("%+.2f dB %4.1f %%", $6 - g[key], dz) } }
    END { printf "%-18s %-22s %-22s\n", "design, ground", "density 2", "feed in 5"
          for (i = 1; i <= n; ++i) printf "%-18s %-22s %-22s\n", keys[i], d[keys[i], "2/3"], d[keys[i], "1/5"] }' "$out"
