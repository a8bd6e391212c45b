#!/usr/bin/env bash
# Takes the README's pictures of a report from the window: the progress dialog of Ctrl+Shift+R
# over the designer window, and the report it opens, rendered by headless Chromium:
# docs/report_screenshots.sh [BUILD_DIR]. Needs xvfb, openbox, imagemagick, chromium and nec2c.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -z "${XVFB_RUNNING:-}" ] && exec env XVFB_RUNNING=1 xvfb-run -a -s "-screen 0 720x640x24" "$0" "$@"

work=$(mktemp -d)
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
# A home of its own for the report, and an xdg-open that only says what it was asked to open.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$1" > "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
HOME=$work PATH="$work/bin:$PATH" XDG_CURRENT_DESKTOP= QT_QPA_PLATFORM=xcb \
    "$build/app/spirona" --report-simulated >/dev/null 2>&1 &
app=$!
sleep 5
import -window root -crop 540x500+72+98 +repage docs/report-progress.png
while [ ! -s "$work/opened" ]; do sleep 1; done
kill $app
chromium --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$work/profile" \
    --hide-scrollbars --window-size=860,1180 --screenshot=docs/report-opened.png \
    "$(cat "$work/opened")" >/dev/null 2>&1
