#!/usr/bin/env bash
# Builds the Debian package from build/default and checks it as a user would get it: lintian,
# the menu entries' and AppStream validators, then, unpacked into a scratch root, the window
# program started as its menu entry starts it (through the bin/ link) under Xvfb, and the first
# run's text read back through the clipboard. That text needs the palette, which only the
# program's real directory holds. Velloran Studio is started through its own entry in turn.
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

# A new version needs its entry in the changelog and in each software centre's release list.
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-parsechangelog -l "$build"/packaging/changelog -S Version)" = "$version" ] ||
    fail "packaging/debian/changelog.in has no entry for $version on top"

check_component() { # ID: the menu entry, software-centre data and icon of one window program
    local desktop=$root/usr/share/applications/$1.desktop
    local metainfo=$root/usr/share/metainfo/$1.metainfo.xml
    [ -z "$(desktop-file-validate "$desktop")" ] || fail "desktop-file-validate: $desktop"
    appstreamcli validate --no-net "$metainfo"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "$1's metainfo has no release $version"
    rsvg-convert -w 16 -h 16 "$root/usr/share/icons/hicolor/scalable/apps/$1.svg" >/dev/null
}
check_component org.velloran.Velloran
check_component org.velloran.Studio
# The studio is a component of its own; the main one provides the other programs.
if grep -q '<binary>velloran-studio</binary>' \
    "$root"/usr/share/metainfo/org.velloran.Velloran.metainfo.xml; then
    fail "the main metainfo provides velloran-studio"
fi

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

[ -L "$root"/usr/bin/velloran-studio ] || fail "no bin/velloran-studio link"
[ -f "$root"/usr/share/man/man1/velloran-studio.1.gz ] || fail "no velloran-studio(1)"

# The menu entries' commands, found on a PATH that holds only the package's bin/, from a
# working directory without a palette.
PATH=$root/usr/bin:$PATH
launch_entry() { # ID TITLE: starts the entry's command as a menu does; its window is in window
    local exec_line
    exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$1.desktop")
    [ -L "$(command -v "${exec_line%% *}")" ] || fail "\"$exec_line\" is not the bin/ link"
    # Without a file to open, a menu drops the field codes (%f, %U...).
    # shellcheck disable=SC2086 # the command line is split as the menu splits it
    x11_launch ${exec_line//%[a-zA-Z]/}
    window=$(x11_wait_window "$2" "$X11_PID") ||
        fail "no window \"$2\"; shown instead:" \
            "$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sort -u)"
}

x11_start $display
cd /
launch_entry org.velloran.Velloran 'Velloran v1.0.0 by Tobrin'
text=$(x11_result_text "$window")
[ "$text" = "$expected" ] || fail "first run: \"$text\", expected \"$expected\""
echo "first run through the menu entry's command: $text"
launch_entry org.velloran.Studio 'Untitled — Velloran Studio'
echo "Velloran Studio's window through its menu entry's command"
