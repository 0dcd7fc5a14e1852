#!/usr/bin/env bash
# The full fade table, end to end: every code 00-7F towards black in 16 steps (2,048 matches)
# through velloran-cli, start-up included. Reports the mean process time (user + system) and
# wall time of a run.
#   bench/cli_fade_bench.sh [path/to/velloran-cli] [runs]      RULE=... picks another rule
set -euo pipefail
cli=${1:-"$(dirname "$0")/../build/default/cli/velloran-cli"}
runs=${2:-100}
rule=${RULE:-ciede2000}
args=(fade --to 00 --steps 16 --rule "$rule" --format acme --align --label fade)

times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
# Sets the variables named $1 and $2 to the user and system seconds of this shell's children so
# far; `times` must run in this shell, not in a subshell, to see them.
children_seconds() {
    times >"$times_file"
    read -r "$1" "$2" < <(tail -1 "$times_file" | sed -E 's/([0-9]+)m([0-9.]+)s/\1 \2/g' |
        awk '{ printf "%f %f\n", $1 * 60 + $2, $3 * 60 + $4 }')
}

# Once untimed: stops here, with the program's message, on a bad setup.
"$cli" "${args[@]}" >/dev/null
children_seconds user0 system0
start=$(date +%s%N)
for ((i = 0; i < runs; i++)); do
    "$cli" "${args[@]}" >/dev/null
done
end=$(date +%s%N)
children_seconds user system

awk -v u="$user" -v u0="$user0" -v s="$system" -v s0="$system0" -v w=$(((end - start) / 1000)) \
    -v n="$runs" -v r="$rule" 'BEGIN {
    u = (u - u0) * 1000 / n; s = (s - s0) * 1000 / n
    printf "fade 00-7F to black, 16 steps, %s: %.1f ms process time (%.1f user + %.1f system), " \
           "%.1f ms wall; mean of %d runs\n", r, u + s, u, s, w / 1000 / n, n }'
