#!/usr/bin/env bash
# Takes the README's pictures of the two windows under a virtual X display with a window manager,
# so that they show their frames: docs/screenshots.sh [BUILD_DIR]. Needs xvfb, openbox, xdotool
# and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -z "${XVFB_RUNNING:-}" ] && exec env XVFB_RUNNING=1 xvfb-run -a -s "-screen 0 800x640x24" "$0" "$@"

openbox >/dev/null 2>&1 &
wm=$!
sleep 1
QT_QPA_PLATFORM=xcb "$build/app/spirona" >/dev/null 2>&1 &
app=$!
trap 'kill $app $wm 2>/dev/null || true' EXIT
main=$(xdotool search --sync --name '^Spirona Radiator designer$' | head -1)
sleep 1
shot() {  # shot WINDOW FILE: the window with its frame
    local frame
    frame=$(xwininfo -id "$1" -children | awk '/Parent window id/ {print $4}')
    import -window "$frame" "$2"
}
# Keyboard focus on the spacing factor's slider: the focus order's 16th control.
xdotool key --window "$main" --repeat 15 --delay 40 Tab
sleep 0.5
shot "$main" docs/main-window.png
# Tab on to the Explanation button, and Enter.
xdotool key --window "$main" --repeat 21 --delay 40 Tab
xdotool key --window "$main" Return
explanation=$(xdotool search --sync --onlyvisible --name '^Explanation$' | head -1)
sleep 1
shot "$explanation" docs/explanation-window.png
