# Drives a program through a real X server: Xvfb with the openbox window manager, real input
# through XTest (xdotool) and the clipboard (xclip). Needs xvfb, openbox, xdotool, xclip and
# x11-utils. Source it from bash; every function returns non-zero on failure.
#
#   x11_start [DISPLAY]          start Xvfb (1280x1024) and openbox on DISPLAY (":71", or a free
#                                one when omitted) and export DISPLAY; x11_stop (run on exit)
#                                ends them and whatever x11_launch started
#   x11_launch PROGRAM [ARG...]  start PROGRAM in the background; its pid is in X11_PID
#   x11_wait_window TITLE [PID]  print the id of the first visible window named exactly TITLE
#                                (and owned by PID), waiting up to X11_TIMEOUT seconds (30)
#   x11_drag WINDOW X Y TO_X TO_Y
#                                press at X,Y in WINDOW's client area, move to TO_X,TO_Y and
#                                release there, as a drag and drop by hand
#   x11_copy_text WINDOW X Y     click at X,Y in WINDOW's client area, select all, copy, and
#                                print the clipboard
#   x11_result_text WINDOW       the text of Velloran's result box, through the clipboard
#   x11_error_box_text WINDOW    the message of Velloran's error box, through the clipboard
#
# Reading the first run of any velloran executable:
#   source tests/e2e/x11_session.sh; x11_start :71
#   x11_launch /usr/bin/velloran; x11_result_text "$(x11_wait_window 'Velloran v1.0.0 by Tobrin')"

X11_TIMEOUT=${X11_TIMEOUT:-30}
X11_PIDS=()

_x11_until() { # WHAT COMMAND...: runs the command until it succeeds, for X11_TIMEOUT seconds
    local what=$1 deadline=$((SECONDS + X11_TIMEOUT))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || { echo "x11_session: $what timed out" >&2; return 1; }
        sleep 0.1
    done
}

_x11_has_wm() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

x11_start() {
    local display=${1:-} numberFile
    trap x11_stop EXIT
    # -noreset: by default the server resets when its last client leaves, and a client that
    # connects during the reset (openbox, right after xdpyinfo) is refused.
    if [ -n "$display" ]; then
        Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset &
        X11_PIDS+=($!)
    else
        # Xvfb picks a free display and writes its number to the file descriptor.
        numberFile=$(mktemp)
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberFile" &
        X11_PIDS+=($!)
        _x11_until "Xvfb" grep -q . "$numberFile" || return
        display=:$(cat "$numberFile")
        rm -f "$numberFile"
    fi
    export DISPLAY=$display QT_QPA_PLATFORM=xcb
    _x11_until "Xvfb on $display" xdpyinfo >/dev/null 2>&1 || return
    openbox --sm-disable 2>/dev/null &
    X11_PIDS+=($!)
    # openbox announces itself on the root window once it manages windows.
    _x11_until "openbox" _x11_has_wm
}

x11_stop() {
    local i
    for ((i = ${#X11_PIDS[@]} - 1; i >= 0; --i)); do
        # Never fails: under set -e a failed wait would end the exit trap with the rest running.
        kill "${X11_PIDS[i]}" 2>/dev/null || true
        wait "${X11_PIDS[i]}" 2>/dev/null || true
    done
    X11_PIDS=()
}

x11_launch() {
    "$@" &
    X11_PID=$!
    X11_PIDS+=("$X11_PID")
}

_x11_find_window() {
    local title=$1 pid=$2 id
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
        if [ -z "$pid" ] || [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$pid" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

x11_wait_window() {
    _x11_until "window \"$1\"" _x11_find_window "$1" "${2:-}"
}

x11_drag() {
    # The drag starts on the press; the target learns of it from the moves that follow.
    xdotool mousemove --window "$1" "$2" "$3" mousedown 1 sleep 0.2 \
        mousemove --window "$1" "$(($4 - 10))" "$5" sleep 0.2 \
        mousemove --window "$1" "$4" "$5" sleep 0.2 mouseup 1
    sleep 0.3
}

x11_copy_text() {
    xdotool windowactivate --sync "$1" mousemove --window "$1" "$2" "$3" click 1
    x11_copy_focused "$1"
}

x11_copy_focused() { # WINDOW [KEY...]: presses the keys, then selects all and copies
    local window=$1
    shift
    # Empty first, so that a copy that fails is not mistaken for the old text.
    printf '' | xclip -selection clipboard >/dev/null 2>&1
    xdotool windowactivate --sync "$window" key --clearmodifiers "$@" ctrl+a ctrl+c
    sleep 0.2
    xclip -o -selection clipboard
}

x11_result_text() {
    # The middle of the result box.
    x11_copy_text "$1" 456 228
}

x11_error_box_text() {
    # The message's first line, right of the error icon.
    x11_copy_text "$1" 70 15
}
