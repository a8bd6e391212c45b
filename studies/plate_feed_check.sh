#!/bin/bash
# The independent check of the match: for a few designs over both grounds, the section
# spirona-calc prints, put into studies/plate_feed_check.py's own model of the helix as wound
# (fed at the plate, segmented apart from spirona-calc's deck), and the SWR at the connector it
# gives there, by the line formula and by NEC-2's TL card. Writes studies/plate_feed_check.csv.
# Run from the repository after building; a few minutes of CPU, `nice` it on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
CALC=${CALC:-build/cli/spirona-calc}
out=studies/plate_feed_check.csv
echo "design,ground,calc_real_ohm,calc_imag_ohm,section_ohm,section_wl,frequency_mhz,check_ground,check_real_ohm,check_imag_ohm,check_average_gain,swr_line,swr_tl" > "$out.tmp"
# frequency/turns/circumference factor/spacing factor
for design in 435/10/1/0.24 2401/12/1/0.24 1296/8/1.05/0.24; do
    IFS=/ read -r f t c s <<< "$design"
    for ground in disc perfect; do
        tmp=$(mktemp -d)
        "$CALC" --frequency "$f" --turns "$t" --circumference-factor "$c" --spacing-factor "$s" \
            --ground "$ground" --simulate --sweep-steps 0 --format csv --nec "$tmp/deck.nec" \
            > "$tmp/row.csv" 2>/dev/null
        calc=$(awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
            { print $col["simulated_impedance_real_ohm"] "," $col["simulated_impedance_imag_ohm"] "," \
                    $col["match_transformer_impedance_ohm"] "," $col["match_section_length_wavelengths"] }' \
            "$tmp/row.csv")
        IFS=, read -r _ _ z1 theta <<< "$calc"
        # The check over the same ground, from the dimensions in the deck's comment and the
        # window's ground plane (its wavelength, 300 / f, across).
        row=$(python3 studies/plate_feed_check.py "$tmp/deck.nec" "$z1" "$theta" --ground "$ground" \
            --reflector "$(awk -v f="$f" 'BEGIN { print 300 / f }')")
        echo "$f/$t/C$c,$ground,$calc,$row" | tee -a "$out.tmp"
        rm -r "$tmp"
    done
done
mv "$out.tmp" "$out"
