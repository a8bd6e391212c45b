#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR, validates its desktop entry and AppStream metadata,
# unpacks it into a scratch root and starts the installed program offscreen: it must open and
# stay up.
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/spirona_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
    grep -q "$needed" <<<"$depends" || { echo "the package does not depend on $needed"; exit 1; }
done
grep -q fonts-liberation2 <<<"$recommends" && grep -q fonts-urw-base35 <<<"$recommends"

dpkg -x "$deb" "$work/root"
share="$work/root/usr/share"
desktop-file-validate "$share/applications/net.spirona.Spirona.desktop"
appstreamcli validate --no-net "$share/metainfo/net.spirona.Spirona.metainfo.xml"
test -f "$share/icons/hicolor/scalable/apps/net.spirona.Spirona.svg"
test -x "$work/root/usr/bin/spirona"
"$work/root/usr/bin/spirona-calc" --frequency 2401 --turns 15 | grep -q "Gain  *17.36  dBi"

# Still running after five seconds (timeout's status 124) means it opened and stayed up.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$work/root/usr/bin/spirona" || status=$?
if [ "$status" -ne 124 ]; then
    echo "the installed spirona ended with status $status instead of staying up"
    exit 1
fi

# The manual pages (from the programs' own --help: every option of it is in the page), the
# documentation folder, the licence, the suggested simulator, and lintian without errors.
[ "$(dpkg-deb -f "$deb" Suggests)" = "nec2c" ] || { echo "the package does not suggest nec2c"; exit 1; }
for program in spirona spirona-calc; do
    page="$share/man/man1/$program.1.gz"
    test -f "$page"
    rendered=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
    options=$("$work/root/usr/bin/$program" --help | grep -oE '^  --[a-z-]+' | tr -d ' ')
    [ -n "$options" ]
    for option in $options; do
        grep -qF -- "$option" <<<"$rendered" || { echo "man $program lacks $option"; exit 1; }
    done
done
# The window's keys, each with what it does (the page may set the two on separate lines).
keys=$(MANWIDTH=200 man -l "$share/man/man1/spirona.1.gz" 2>/dev/null | tr -s ' \n' '  ')
grep -q 'Ctrl+R writes the design report' <<<"$keys"
grep -q 'Ctrl+Shift+R the same with the full-wave check' <<<"$keys"
for page in README manual physics; do test -f "$share/doc/spirona/$page.md.gz"; done
test -f "$share/doc/spirona/changelog.gz"
grep -q '^License: GPL-3+' "$share/doc/spirona/copyright"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$share/metainfo/net.spirona.Spirona.metainfo.xml"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E:' "$work/lintian.log"; then
    grep '^E:' "$work/lintian.log"
    exit 1
fi
