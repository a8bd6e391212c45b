#!/bin/sh
# The feed's phase centre from nec2c's cuts against the array factor's estimate (the middle of
# the winding), with the aperture efficiency from each, for a centred dish 10 wavelengths across
# at f/D 0.45 (the rim 58 degrees off the axis). GROUND=perfect (the default) keeps it cheap, a
# minute on two cores; GROUND=disc models the plate as built, about ten.
# Writes studies/dish_phase_centre_$GROUND.csv. spirona-calc now withholds the estimate's figures
# under 5 turns, as this study found them off, so a run today leaves estimate_aperture empty for
# those rows; DishDesign.EstimateGivenWhereTheStudyShowsItHolds recomputes every row's estimate.
# Usage: studies/dish_phase_centre.sh (from the source tree, spirona-calc built in build/)
set -eu
CALC=${CALC:-build/cli/spirona-calc}
GROUND=${GROUND:-perfect}
OUT=${OUT:-studies/dish_phase_centre_$GROUND.csv}

row() {
    # $1 MHz, $2 turns, $3 --simulate or nothing: the JSON's dish figures as CSV
    mhz=$1 turns=$2
    diameter=$(awk -v f="$mhz" 'BEGIN { printf "%.1f", 10 * 299792.458 / f }')
    nice "$CALC" --frequency "$mhz" --turns "$turns" --dish-diameter "$diameter" --dish-fd 0.45 \
        --ground "$GROUND" --sweep-steps 0 --format csv --nec-timeout 3600 -q ${3:-} 2>/dev/null |
        awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
            { print $col["dish_phase_centre_mm"] "," $col["dish_aperture_efficiency"] "," \
                    $col["build_reflector_to_tip_mm"] "," $col["build_helix_length_mm"] }'
}

echo "mhz,turns,wavelength_mm,simulated_centre_mm,estimate_centre_mm,apart_wavelengths,simulated_aperture,estimate_aperture" >"$OUT.part"
for design in 1296:3 2400:2 2400:4 2400:6 2400:8 2400:12 10368:3 10368:5 10368:8 24048:4; do
    mhz=${design%:*} turns=${design#*:}
    simulated=$(row "$mhz" "$turns" --simulate)
    estimate=$(row "$mhz" "$turns")
    echo "$mhz,$turns,$simulated,$estimate" | awk -F, '{
        wl = 299792.458 / $1
        # The estimate: the middle of the winding, gap + length / 2 ahead of the plate.
        mid = $5 - $6 / 2
        printf "%s,%s,%.2f,%s,%.1f,%.3f,%s,%s\n", $1, $2, wl, $3, mid, ($3 - mid) / wl, $4, $8
    }' >>"$OUT.part"
done
mv "$OUT.part" "$OUT"
