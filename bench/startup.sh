#!/usr/bin/env bash
# Start-up of velloran against an empty Qt window of the same size, under Xvfb and openbox:
# launched alternately, RUNS times each, it takes the time from launch until the window is
# mapped and the resident memory one second later, and prints the medians and their ratios.
#   bench/startup.sh [VELLORAN [BARE_WINDOW]]   (default: the programs in build/default)
set -euo pipefail
here=$(dirname "$0")
velloran=${1:-$here/../build/default/app/velloran}
bare=${2:-$here/../build/default/bench/bare_window}
runs=${RUNS:-10}
source "$here/../tests/e2e/x11_session.sh"
x11_start

# openbox maps a frame on the root window for each new window: its MapNotify marks the moment.
exec 3< <(exec stdbuf -oL xev -root -event substructure)
xev=$!
trap 'kill $xev; x11_stop' EXIT
sleep 0.5

measure() { # PROGRAM: prints "milliseconds kilobytes"
    local start mapped line rss pid
    start=$EPOCHREALTIME
    "$1" >/dev/null 2>&1 &
    pid=$!
    while read -r -t 30 -u 3 line && [[ $line != MapNotify* ]]; do :; done
    mapped=$EPOCHREALTIME
    sleep 1
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((${mapped/./} - ${start/./}) / 1000)) $rss"
}

results=$(mktemp)
for ((i = 0; i < runs; ++i)); do
    echo "velloran $(measure "$velloran")" >>"$results"
    echo "bare $(measure "$bare")" >>"$results"
done
median() { # PROGRAM COLUMN
    awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
awk -v runs="$runs" -v vm="$(median velloran 2)" -v bm="$(median bare 2)" \
    -v vk="$(median velloran 3)" -v bk="$(median bare 3)" 'BEGIN {
    printf "medians of %d runs  mapped     RSS\n", runs
    printf "velloran         %6.0f ms %6.1f MB\n", vm, vk / 1024
    printf "bare Qt window   %6.0f ms %6.1f MB\n", bm, bk / 1024
    printf "ratio            %7.2fx %7.2fx\n", vm / bm, vk / bk
}'
rm "$results"
