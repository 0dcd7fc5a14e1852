#!/usr/bin/env bash
# Start-up of velloran against an empty Qt window of the same size, or with --studio of
# velloran-studio against a window holding the same kinds of controls and no logic, under Xvfb
# and openbox: launched alternately, RUNS times each, it takes the time from launch until the
# window is mapped, the resident memory one second later and the peak resident memory until then,
# and prints the medians and their ratios.
#   bench/startup.sh [--studio] [PROGRAM [BARE_WINDOW]]   (default: the programs in build/default)
set -euo pipefail
here=$(dirname "$0")
build=$here/../build/default
if [[ ${1:-} == --studio ]]; then
    shift
    program=${1:-$build/studio/velloran-studio}
    bare=${2:-$build/bench/bare_studio_window}
else
    program=${1:-$build/app/velloran}
    bare=${2:-$build/bench/bare_window}
fi
name=$(basename "$program")
runs=${RUNS:-10}
source "$here/../tests/e2e/x11_session.sh"
x11_start

# openbox maps a frame on the root window for each new window: its MapNotify marks the moment.
exec 3< <(exec stdbuf -oL xev -root -event substructure)
xev=$!
trap 'kill $xev; x11_stop' EXIT
sleep 0.5

measure() { # PROGRAM: prints "milliseconds kilobytes peak-kilobytes"
    local start mapped line rss peak pid
    start=$EPOCHREALTIME
    "$1" >/dev/null 2>&1 &
    pid=$!
    while read -r -t 30 -u 3 line && [[ $line != MapNotify* ]]; do :; done
    mapped=$EPOCHREALTIME
    sleep 1
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
    peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((${mapped/./} - ${start/./}) / 1000)) $rss $peak"
}

results=$(mktemp)
for ((i = 0; i < runs; ++i)); do
    echo "program $(measure "$program")" >>"$results"
    echo "bare $(measure "$bare")" >>"$results"
done
median() { # PROGRAM COLUMN
    awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
awk -v runs="$runs" -v name="$name" -v bare="$(basename "$bare")" \
    -v vm="$(median program 2)" -v bm="$(median bare 2)" \
    -v vk="$(median program 3)" -v bk="$(median bare 3)" \
    -v vp="$(median program 4)" -v bp="$(median bare 4)" 'BEGIN {
    printf "medians of %-2d runs   mapped     RSS    peak\n", runs
    printf "%-18s %6.0f ms %6.1f MB %4.1f MB\n", name, vm, vk / 1024, vp / 1024
    printf "%-18s %6.0f ms %6.1f MB %4.1f MB\n", bare, bm, bk / 1024, bp / 1024
    printf "ratio              %7.2fx %7.2fx %6.2fx\n", vm / bm, vk / bk, vp / bp
}'
rm "$results"
