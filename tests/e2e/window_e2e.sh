#!/usr/bin/env bash
# Drives the velloran executable given as the first argument through a real X server, as a user
# would: real mouse, keyboard and clipboard. Fails when anything a user sees differs.
set -uo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/expect.sh"

title='Velloran v1.0.0 by Tobrin'
# The default run with the shipped palette.
firstRun='21 31 31 31 31 41 43 43 43 43 53 53 53 53 53 53 63 63 63 63'

# Centres of controls, in client pixels.
swatch() { echo "$((4 + $1 / 16 * 20 + 10)) $((4 + $1 % 16 * 20 + 10))"; }
start=(251 14)
finish=(251 442)
stepField=(130 355)
calculate=(61 352)

launch() { # [ENV=VALUE...]: starts velloran and sets window to its main window
    x11_launch env "$@" "$program"
    window=$(x11_wait_window "$title" "$X11_PID")
}

quit() { # closes the window as a user does; the program must end cleanly
    xdotool windowactivate --sync "$window" key alt+F4
    wait "$X11_PID"
    expect "clean exit" 0 $?
}

type_steps() { # WINDOW TEXT: types into the step field, leaving the focus there
    xdotool mousemove --window "$1" "${stepField[@]}" click 1 key --clearmodifiers ctrl+a \
        type "$2"
}

error_box() { # prints "TITLE|TEXT" of the error box that must now be open, and closes it
    local box
    box=$(x11_wait_window velloran "$X11_PID") || return
    echo "$(xdotool getwindowname "$box")|$(x11_error_box_text "$box")"
    xdotool windowactivate --sync "$box" key Return
}

x11_start || exit 1

# The window as the window manager sees it.
launch || exit 1
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
expect "minimum size" "585 by 453" "$(grep -oP 'minimum size: \K.*' <<<"$hints")"
expect "maximum size" "585 by 453" "$(grep -oP 'maximum size: \K.*' <<<"$hints")"
expect "window type" "_NET_WM_WINDOW_TYPE_NORMAL" \
    "$(xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -oP '= \K.*')"
expect "no transient owner" "" "$(xprop -id "$window" WM_TRANSIENT_FOR | grep 'window id')"
# Motif functions: 0x20 close asked for, 0x08 minimise and 0x10 maximise not.
functions=$(($(xprop -id "$window" _MOTIF_WM_HINTS | grep -oP '= 0x\w+, \K0x\w+')))
expect "close, no minimise or maximise" "32 0" "$((functions & 0x20)) $((functions & 0x18))"
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | grep -oP '= \K.*' |
    tr -d ,)
# The client area's place on the screen, as xwininfo reports it.
X=$(xwininfo -id "$window" | grep -oP 'Absolute upper-left X: *\K\d+')
Y=$(xwininfo -id "$window" | grep -oP 'Absolute upper-left Y: *\K\d+')
read -r _ _ areaWidth areaHeight _ < <(xprop -root _NET_WORKAREA | grep -oP '= \K.*' | tr -d ,)
# The frame's centre less the work area's, doubled to stay in whole pixels: at most half a pixel.
dx=$((2 * (X - left) + left + 585 + right - areaWidth))
dy=$((2 * (Y - top) + top + 453 + bottom - areaHeight))
expect "frame centred (doubled offsets $dx, $dy)" "1 1" "$((dx * dx <= 1)) $((dy * dy <= 1))"

expect "first run" "$firstRun" "$(x11_result_text "$window")"

x11_drag "$window" $(swatch 0x3A) "${start[@]}"
result=$(x11_result_text "$window")
expect "drop of 3A on Start" "3A 20" "${result:0:2} $(wc -w <<<"$result")"

type_steps "$window" 7
xdotool mousemove --window "$window" "${calculate[@]}" click 1
sleep 0.2
expect "seven steps" "7" "$(x11_result_text "$window" | wc -w)"

type_steps "$window" 1
x11_drag "$window" $(swatch 0x71) "${finish[@]}"
expect "drop with one step" "velloran|Floating point division by zero." "$(error_box)"
quit

# Neither the screen's dpi nor the desktop's scale enlarges the window; the user's own scale does.
echo 'Xft.dpi: 192' | xrdb -merge
for env in QT_FONT_DPI=192 QT_SCALE_FACTOR=1 QT_SCALE_FACTOR=2; do
    launch "$env" || exit 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    expected="585x453"
    [ "$env" == QT_SCALE_FACTOR=2 ] && expected="1170x906"
    expect "size at 192 dpi with $env" "$expected" "${WIDTH}x$HEIGHT"
    quit
done
xrdb -remove

# Without its palette the program reports it, then opens a working window.
alone=$(mktemp -d)
cp "$program" "$alone/velloran"
x11_launch "$alone/velloran"
expect "missing palette" "velloran|File not found." "$(error_box)"
window=$(x11_wait_window "$title" "$X11_PID") || exit 1
expect "no first run" "mRes" "$(x11_result_text "$window")"
quit
rm -r "$alone"

echo "$failures failed"
[ "$failures" -eq 0 ]
