#!/usr/bin/env bash
# Builds the Debian package from build/default and checks it as a user would get it: lintian,
# the menu entry and AppStream validators, then, unpacked into a scratch root, the window
# program started as its menu entry starts it (through the bin/ link) under Xvfb, and the first
# run's text read back through the clipboard. That text needs the palette, which only the
# program's real directory holds.
#   tools/check-package.sh [DISPLAY]     (default: a free one)
set -euo pipefail
cd "$(dirname "$0")/.."
display=${1:-}
build=build/default

# shellcheck source=../tests/e2e/x11_session.sh
source tests/e2e/x11_session.sh

fail() {
    echo "check-package: $*" >&2
    exit 1
}

rm -f "$build"/velloran_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/velloran_*_amd64.deb)
[ -f "$deb" ] || fail "cpack made no velloran_<version>_amd64.deb"
echo "built $deb"

lintian --fail-on error,warning --display-info "$deb"

root=$PWD/$build/package-check
rm -rf "$root"
dpkg-deb -x "$deb" "$root"

desktop=$root/usr/share/applications/org.velloran.Velloran.desktop
components=(org.velloran.Velloran)
[ -d studio ] && components+=(org.velloran.Studio)
for id in "${components[@]}"; do
    file=$root/usr/share/applications/$id.desktop
    [ -z "$(desktop-file-validate "$file")" ] || fail "desktop-file-validate: $file"
    appstreamcli validate --no-net "$root"/usr/share/metainfo/$id.metainfo.xml
    rsvg-convert -w 16 -h 16 "$root"/usr/share/icons/hicolor/scalable/apps/$id.svg >/dev/null
done
if [ -d studio ]; then
    [ -L "$root"/usr/bin/velloran-studio ] || fail "no bin/velloran-studio link"
    [ -f "$root"/usr/share/man/man1/velloran-studio.1.gz ] || fail "no velloran-studio(1)"
fi
# A new version needs its entry in the changelog and in the software centre's release list.
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)" = "$version" ] ||
    fail "packaging/debian/changelog has no entry for $version on top"
grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/org.velloran.Velloran.metainfo.xml ||
    fail "the metainfo has no release $version"

# The window's first run, which the command-line program also gives for the same ends.
expected="21 31 31 31 31 41 43 43 43 43 53 53 53 53 53 53 63 63 63 63"

# Once the source tree has the command-line program, the package must hold it, with its page.
if [ -d cli ]; then
    [ -L "$root"/usr/bin/velloran-cli ] || fail "no bin/velloran-cli link"
    [ -f "$root"/usr/share/man/man1/velloran-cli.1.gz ] || fail "no velloran-cli(1)"
    text=$(cd / && "$root"/usr/bin/velloran-cli gradient '#404040' '#80FFFF')
    [ "$text" = "$expected" ] || fail "velloran-cli: \"$text\", expected \"$expected\""
    echo "velloran-cli through its bin/ link: $text"
fi

# The menu entry's command, found on a PATH that holds only the package's bin/, from a
# working directory without a palette.
PATH=$root/usr/bin:$PATH
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -L "$(command -v "${exec_line%% *}")" ] || fail "\"$exec_line\" is not the bin/ link"

x11_start $display
cd /
# shellcheck disable=SC2086 # the command line is split as the menu splits it
x11_launch $exec_line
title='Velloran v1.0.0 by Tobrin'
window=$(x11_wait_window "$title") ||
    fail "no window \"$title\"; shown instead:" \
        "$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sort -u)"
text=$(x11_result_text "$window")
[ "$text" = "$expected" ] || fail "first run: \"$text\", expected \"$expected\""
echo "first run through the menu entry's command: $text"
