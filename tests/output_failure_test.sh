#!/usr/bin/env bash
# spirona-calc and spirona-replay when what they write cannot be written, or a run is too large:
# each row of the table must exit with its status and print exactly one line on standard error,
# and every file the user had must be as it was.
# Usage: output_failure_test.sh CALC REPLAY STUBS SANITIZED(ON|OFF)
set -uo pipefail
calc=$1 replay=$2 stubs=$3 sanitized=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
mkdir -m 700 runtime
export calc replay stubs QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch/runtime
old=$(printf 'the deck the user had\n%.0s' {1..200})
many=$(seq -s, 100 1 400)            # 301 frequencies: output far past any buffer
huge=$(printf '1,%.0s' {1..60000})1  # 60001 items, short enough for one argument
export many huge
failed=0

# row NAME STATUS ERROR COMMAND: runs COMMAND with bash; ERROR is the start of the one line
# expected on standard error.
row() {
    local name=$1 status=$2 error=$3 command=$4
    printf '%s' "$old" >deck.nec
    bash -c "$command" 2>err >/dev/null
    local got=$?
    local lines
    lines=$(wc -l <err)
    if [ "$got" -ne "$status" ] || [ "$lines" -ne 1 ] || [[ "$(cat err)" != "$error"* ]] ||
        [ "$(cat deck.nec)" != "$old" ]; then
        echo "FAILED $name: status $got (expected $status), standard error:"
        cat err
        [ "$(cat deck.nec)" != "$old" ] && echo "and deck.nec was changed"
        failed=1
    fi
}

full="cannot write standard output: No space left on device"
closed="cannot write standard output: Bad file descriptor"
row calc-text 4 "spirona-calc: $full" '"$calc" --frequency 2401 --turns 15 >/dev/full'
row calc-csv 4 "spirona-calc: $full" '"$calc" --frequency 2401 --turns 15 --format csv >/dev/full'
row calc-json-streamed 4 "spirona-calc: $full" \
    '"$calc" --frequency "$many" --turns 5,10 --format json >/dev/full'
row calc-help 4 "spirona-calc: $full" '"$calc" --help >/dev/full'
row calc-closed 4 "spirona-calc: $closed" '"$calc" --frequency 2401 --turns 15 >&-'
row replay 4 "spirona-replay: $full" '"$replay" </dev/null >/dev/full'
row replay-window 4 "spirona-replay: $full" '"$replay" --window </dev/null >/dev/full'
row replay-help 4 "spirona-replay: $full" '"$replay" --help >/dev/full'
row replay-closed 4 "spirona-replay: $closed" '"$replay" </dev/null >&-'

# A failed run leaves the deck the user had as it was, whatever fails.
row deck-with-report-typo 4 "spirona-calc: --report: cannot write no-such-folder/r.html: No such" \
    '"$calc" --frequency 435 --turns 10 --nec deck.nec --report no-such-folder/r.html'
row deck-with-report-on-device 4 "spirona-calc: --report: cannot write /dev/full: it is not" \
    '"$calc" --frequency 435 --turns 10 --nec deck.nec --report /dev/full'
row deck-with-failed-simulation 3 "spirona-calc: nec2c failed" \
    'PATH="$stubs/failing:$PATH" "$calc" --frequency 1296 --turns 5 --simulate --nec deck.nec'

# A run's files are put in place together: a report past the file size limit fails the run with
# status 4 (not death by SIGXFSZ), and the deck written beside it is not put in place either.
row deck-with-report-past-the-size-limit 4 "spirona-calc: --report: cannot write r.html: File too" \
    'ulimit -f 100; "$calc" --frequency 435 --turns 10 --template full --nec deck.nec \
    --report r.html'
row closed-pipe 4 "spirona-calc: cannot write standard output: Broken pipe" \
    '"$calc" --frequency "$many" --turns 5,10 | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}'

# Two outputs that are one file lose one of them: refused before anything is written.
ln -s deck.nec link.nec
row same-path 2 "spirona-calc: --nec, --report: both name deck.nec" \
    '"$calc" --frequency 435 --turns 10 --nec deck.nec --report deck.nec'
row same-file-through-a-link 2 "spirona-calc: --nec, --report: both name" \
    '"$calc" --frequency 435 --turns 10 --nec deck.nec --report link.nec'
row report-on-standard-output 2 "spirona-calc: --report: $scratch/deck.nec is where standard" \
    '"$calc" --frequency 435 --turns 10 --report /dev/stdout >>deck.nec'

# Sizes no helix can have, typed or derived, are refused before anything is written.
row subnormal-velocity-factor 2 "spirona-calc: --velocity-factor: 5e-324 is outside its range" \
    '"$calc" --frequency 435 --turns 10 --velocity-factor 5e-324 --nec deck.nec'
row vanishing-wavelength 2 "spirona-calc: --frequency, --turns, --velocity-factor: 435 MHz" \
    '"$calc" --frequency 435 --turns 10 --velocity-factor 1e-300 --nec deck.nec'
row subnormal-turns 2 "spirona-calc: --turns: 1e-320 is outside its range" \
    '"$calc" --frequency 435 --turns 1,1e-320 --nec deck.nec'
row subnormal-dish 2 "spirona-calc: --dish-diameter: 1e-321 is outside its range" \
    '"$calc" --frequency 435 --turns 10 --dish-diameter 1e-321 --dish-fd 0.4'

# A whole run's bounds are checked before its first output: what is printed must be nothing.
quiet='>out; s=$?; [ -s out ] && echo "printed before the refusal" >&2; exit $s'
row simulations-together 2 "spirona-calc: --simulate: the full-wave checks of the 100 designs" \
    'PATH="$stubs/slow:$PATH" "$calc" --frequency "$(seq -s, 400 499)" --turns 300 --simulate \
    --jobs 1 '"$quiet"
# (one such run takes about 19 hours, under the 24-hour cap; the strip's second makes 38)
row strip-runs-together 2 \
    "spirona-calc: --simulate: the full-wave checks of the design with the strip's second run" \
    'PATH="$stubs/slow:$PATH" "$calc" --frequency 400 --turns 700 --simulate --jobs 1 \
    --match strip '"$quiet"
row report-pages 2 "spirona-calc: --report: the 40 designs make a report of more than 1000 pages" \
    '"$calc" --frequency "$(seq -s, 435 474)" --turns 100 --template full --report r.html '"$quiet"
row scanned-designs 2 "spirona-calc: --dish-turns-scan: 8040 designs, each with a scan of 16" \
    '"$calc" --frequency "$(seq -s, 100 300)" --turns "$(seq -s, 1 40)" --dish-diameter 1000 \
    --dish-fd 0.4 --dish-turns-scan 1-16 '"$quiet"
[ -e r.html ] && echo "FAILED: a refused report was written" && failed=1

# A closed standard error is not taken by the first file opened: warnings never land in the
# deck or the report.
"$calc" --frequency 435 --turns 10 --wire-diameter 30 --nec closed.nec --report closed.html \
    >/dev/null 2>&-
if [ $? -ne 0 ] || grep -q warning closed.nec closed.html ||
    [ "$(head -c 15 closed.html)" != "<!DOCTYPE html>" ]; then
    echo "FAILED closed-standard-error: warnings went into the files"
    failed=1
fi

# Far past the cap: refused before any work, in bounded memory (the sanitizers reserve address
# space of their own, so the limit is left to the plain build).
limit=""
[ "$sanitized" = ON ] || limit="ulimit -v 300000;"
row past-the-cap 2 "spirona-calc: --frequency, --turns: 60001 frequencies by 60001 numbers" \
    "$limit"' "$calc" --frequency "$huge" --turns "$huge"'

exit $failed
