#!/usr/bin/env bash
# Drives the velloran-studio executable given as the first argument through a real X server, as a
# user would: drags two palette colours onto the bar, chooses ca65, copies the output, saves the
# project through the file dialog and opens it again in a new window; designs a three-stop bar
# from the keyboard alone; deletes a stop from its context menu, reverses the bar by the Stop
# menu's key and copies the output as kickass from the Edit menu; drags a stop and watches the
# view follow it before the button is let go. The copied texts must be byte for byte what velloran-cli (the second argument) writes for
# the saved projects.
set -uo pipefail
program=$(realpath "$1")
cli=$(realpath "$2")
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/expect.sh"

# A new, empty home and working folder, so that nothing of the user's changes what is shown.
scratch=$(mktemp -d)
mkdir -p "$scratch/home" "$scratch/work" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config \
    XDG_DATA_HOME=$scratch/home/.local/share XDG_CACHE_HOME=$scratch/home/.cache \
    XDG_RUNTIME_DIR=$scratch/runtime
cd "$scratch/work" || exit 1
project=$scratch/work/bar.velloran

expect_same_file() { # NAME EXPECTED_FILE ACTUAL_FILE
    if cmp -s "$2" "$3"; then
        echo "PASS $1"
    else
        echo "FAIL $1:"
        diff "$2" "$3"
        failures=$((failures + 1))
    fi
}

# Places in client pixels, from the window's size and its layout at the default font: the
# palette grid at (9, 28), a column of 30 by 22 pixel swatches per 16 codes; the bar's strip from
# x 294 to 469 pixels short of the window's edge, from y 82 to 107, the stops' handles below it;
# the view of the bar from y 228, its strips right of x 332 (the stops' marks left of it); Copy
# at the bottom right.
layout() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    barRight=$((WIDTH - 469))
    copyButton=("$((WIDTH - 230))" "$((HEIGHT - 42))")
}
swatch() { # CODE: the middle of its swatch
    echo "$((9 + $1 / 16 * 30 + 15)) $((28 + $1 % 16 * 22 + 11))"
}
barPoint() { # PERCENT: the point on the middle of the bar's strip at a position
    echo "$((294 + (barRight - 294) * $1 / 100)) 95"
}
handlePoint() { # PERCENT: the middle of the handle of a stop at a position
    echo "$((294 + (barRight - 294) * $1 / 100)) 121"
}
view_digest() { # a digest of the view's pixels, the strips of every line
    import -window "$window" -crop "$((barRight - 332))x400+332+228" rgb:- | md5sum
}
settled_view_digest() { # the digest once two taken a moment apart agree
    local last now
    last=$(view_digest)
    for _ in $(seq 50); do
        sleep 0.3
        now=$(view_digest)
        [ "$now" = "$last" ] && break
        last=$now
    done
    echo "$now"
}

launch() { # TITLE: starts the studio and sets window to its main window, named TITLE
    x11_launch "$program"
    window=$(x11_wait_window "$1" "$X11_PID") && layout
}

quit() { # closes the window as a user does; with nothing unsaved the program ends cleanly
    xdotool windowactivate --sync "$window" key ctrl+q
    wait "$X11_PID"
    expect "clean exit" 0 $?
}

_clipboard_into() { xclip -o -selection clipboard >"$1" 2>/dev/null && [ -s "$1" ]; }

copy_by_keys() { # FILE: presses Alt+C until Copy, open once the exact codes are there, copies
    printf '' | xclip -selection clipboard >/dev/null 2>&1
    _x11_until "the copied output" _alt_c_into "$1"
}
_alt_c_into() {
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+c
    sleep 0.2
    _clipboard_into "$1"
}

copy_output() { # FILE: clicks Copy and puts what it copied in FILE
    # Empty first, so that a copy that fails is not mistaken for the old text.
    printf '' | xclip -selection clipboard >/dev/null 2>&1
    xdotool windowactivate --sync "$window" mousemove --window "$window" "${copyButton[@]}" click 1
    _x11_until "the copied output" _clipboard_into "$1"
}

_copy_as_kickass_into() { # Edit, Copy as, kickass: open once the exact codes are there
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+e
    sleep 0.2
    xdotool key --clearmodifiers a
    sleep 0.2
    xdotool key --clearmodifiers k
    sleep 0.2
    # A menu left open when Copy as was still off.
    xdotool key --clearmodifiers Escape Escape
    _clipboard_into "$1"
}

file_dialog() { # TITLE PATH: types the path into the file dialog now opening, and accepts it
    local dialog
    dialog=$(x11_wait_window "$1" "$X11_PID") || return
    xdotool windowactivate --sync "$dialog" key --clearmodifiers ctrl+a type "$2"
    xdotool key --clearmodifiers Return
}

x11_start || exit 1
trap 'x11_stop; rm -rf "$scratch"' EXIT

launch 'Untitled — Velloran Studio' || exit 1
x11_drag "$window" $(swatch 0x3A) $(barPoint 50)
# The first edit marks the project unsaved.
x11_wait_window 'Untitled\* — Velloran Studio' "$X11_PID" >/dev/null
x11_drag "$window" $(swatch 0x5D) $(barPoint 25)
# The format through its label's shortcut, then typed as the list's keyboard search finds it.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+a type ca65
copy_output "$scratch/copied"

xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+s
file_dialog 'Save the project' "$project"
x11_wait_window 'bar.velloran — Velloran Studio' "$X11_PID" >/dev/null
expect "stops saved" '06 5D 4E 3A 6D 71' \
    "$(grep -oP '"color": *"\K[^"]+' "$project" | tr '\n' ' ' | sed 's/ $//')"
expect "format saved" '"ca65"' "$(grep -oP '"format": *\K"[^"]*"' "$project")"
(cd / && "$cli" gradient --project "$project") >"$scratch/expected"
expect "ca65 text" '.byte' "$(grep -o -m1 '\.byte' "$scratch/expected")"
expect_same_file "copied output is velloran-cli's" "$scratch/expected" "$scratch/copied"
quit

launch 'Untitled — Velloran Studio' || exit 1
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+o
file_dialog 'Open a project' "$project"
x11_wait_window 'bar.velloran — Velloran Studio' "$X11_PID" >/dev/null
copy_output "$scratch/reopened"
expect_same_file "reopened project's output" "$scratch/expected" "$scratch/reopened"
quit

# A bar from the keyboard alone: Alt+B to the stops, Insert for a stop halfway from the first to
# the next, its colour typed, the lines and the mode, ca65, then Alt+C for Copy.
launch 'Untitled — Velloran Studio' || exit 1
xdotool windowactivate --sync "$window" key --clearmodifiers alt+b Insert alt+t ctrl+a
xdotool type 3A
xdotool key --clearmodifiers Return alt+n ctrl+a
xdotool type 24
xdotool key --clearmodifiers Return alt+m
xdotool type pal
xdotool key --clearmodifiers alt+a
xdotool type ca65
copy_by_keys "$scratch/keyboard"
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+s
file_dialog 'Save the project' "$scratch/work/keys.velloran"
x11_wait_window 'keys.velloran — Velloran Studio' "$X11_PID" >/dev/null
expect "keyboard stops saved" '06 3A 4E 6D 71' \
    "$(grep -oP '"color": *"\K[^"]+' "$scratch/work/keys.velloran" | tr '\n' ' ' | sed 's/ $//')"
expect "keyboard mode saved" '"pal"' "$(grep -oP '"mode": *\K"[^"]*"' "$scratch/work/keys.velloran")"
(cd / && "$cli" gradient --project "$scratch/work/keys.velloran") >"$scratch/expected_keys"
expect_same_file "keyboard bar's copy is velloran-cli's" "$scratch/expected_keys" "$scratch/keyboard"
quit

# The Stop menu and Copy as: the stop at 40 % deleted from its own context menu, the bar reversed
# by the menu's key, the output copied as kickass from the Edit menu while the project keeps its
# format.
launch 'Untitled — Velloran Studio' || exit 1
xdotool mousemove --window "$window" $(handlePoint 40) click 3 sleep 0.5 key --clearmodifiers d
x11_wait_window 'Untitled\* — Velloran Studio' "$X11_PID" >/dev/null
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+r
printf '' | xclip -selection clipboard >/dev/null 2>&1
_x11_until "the output copied as kickass" _copy_as_kickass_into "$scratch/copied_as"
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+s
file_dialog 'Save the project' "$scratch/work/menus.velloran"
x11_wait_window 'menus.velloran — Velloran Studio' "$X11_PID" >/dev/null
expect "menus' stops saved" '71 6D 06' \
    "$(grep -oP '"color": *"\K[^"]+' "$scratch/work/menus.velloran" | tr '\n' ' ' | sed 's/ $//')"
expect "format kept" '"line"' "$(grep -oP '"format": *\K"[^"]*"' "$scratch/work/menus.velloran")"
(cd / && "$cli" gradient --project "$scratch/work/menus.velloran" --format kickass) \
    >"$scratch/expected_as"
expect_same_file "copy as kickass is velloran-cli's" "$scratch/expected_as" "$scratch/copied_as"
quit

# A stop dragged: the view shows the bar with the stop where it is while the button is still
# down; Ctrl+Z then takes the move back, leaving nothing unsaved.
launch 'Untitled — Velloran Studio' || exit 1
before=$(settled_view_digest)
xdotool mousemove --window "$window" $(handlePoint 100) mousedown 1 sleep 0.2 \
    mousemove --window "$window" $(handlePoint 70) sleep 0.2 \
    mousemove --window "$window" $(handlePoint 40) sleep 0.5
during=$(view_digest)
xdotool mouseup 1
x11_wait_window 'Untitled\* — Velloran Studio' "$X11_PID" >/dev/null
if [ "$before" != "$during" ]; then
    echo "PASS the view follows the dragged stop before it is let go"
else
    echo "FAIL the view showed the same bar while the stop was dragged"
    failures=$((failures + 1))
fi
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+z
x11_wait_window 'Untitled — Velloran Studio' "$X11_PID" >/dev/null
quit

echo "$failures failed"
[ "$failures" -eq 0 ]
