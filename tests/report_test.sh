#!/usr/bin/env bash
# Writes the report of a 435 MHz, 10-turn design with its nec2c simulation, using spirona-calc
# (the first argument), and opens it in headless Chromium: the page must render with its four
# figures (side view, matching strip, both patterns, bare and matched SWR) and print on one or
# two A4 pages.
set -euo pipefail
calc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$calc" --frequency 435 --turns 10 --simulate --report "$work/report.html" >/dev/null

chromium=(chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run
          --disable-background-networking --disable-component-update --disable-sync
          --user-data-dir="$work/profile")
"${chromium[@]}" --dump-dom "file://$work/report.html" >"$work/dom.html" 2>/dev/null
figures=$(grep -o '<svg' "$work/dom.html" | wc -l)
[ "$figures" -eq 4 ] || { echo "the rendered page has $figures figures, not 4"; exit 1; }
grep -q 'Full-wave check with nec2c' "$work/dom.html"
grep -q 'stroke="#2f7d32"' "$work/dom.html"  # the simulated pattern
grep -q 'section</tspan>' "$work/dom.html"    # the matched SWR's curve
! grep -qiE '(src|href)="(https?:)?//' "$work/report.html" || { echo "the page fetches something"; exit 1; }

"${chromium[@]}" --print-to-pdf="$work/report.pdf" --no-pdf-header-footer \
    "file://$work/report.html" >/dev/null 2>&1
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages:/ {print $2}')
size=$(pdfinfo "$work/report.pdf" | awk '/^Page size:/ {print $NF}')
echo "printed on $pages page(s) of $size"
[ "$pages" -ge 1 ] && [ "$pages" -le 2 ] && [ "$size" = "(A4)" ]

"${chromium[@]}" --hide-scrollbars --window-size=860,1180 --screenshot="$work/report.png" \
    "file://$work/report.html" >/dev/null 2>&1
[ -s "$work/report.png" ]
