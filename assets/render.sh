#!/usr/bin/env bash
# Renders the explanation window's picture from helix.pov (needs Debian's povray and
# imagemagick) and checks, with --check, that the result is the committed helix.png.
set -euo pipefail
cd "$(dirname "$0")"
out=helix.png
[ "${1:-}" = "--check" ] && out=$(mktemp --suffix=.png)
# No jitter and no random sampling, so the same scene always gives the same pixels.
log=$(mktemp)
raw=$(mktemp --suffix=.png)
if ! povray +Ihelix.pov +O"$raw" +W584 +H504 +FN8 -UA +A0.05 +AM2 +R3 -J -D -V +WT2 >"$log" 2>&1; then
    grep -iE "error" "$log" >&2
    rm -f "$log"
    exit 1
fi
rm -f "$log"
# Without the render date that povray writes into the file, and as plain 24-bit colour.
convert "$raw" -strip PNG24:"$out"
rm -f "$raw"
if [ "${1:-}" = "--check" ]; then
    if cmp -s "$out" helix.png; then
        echo "helix.png is reproduced exactly"
    else
        echo "helix.png differs from a fresh render" >&2
        exit 1
    fi
    rm -f "$out"
fi
