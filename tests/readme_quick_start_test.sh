#!/usr/bin/env bash
# Runs the README's quick start as a reader would, so that its first screen cannot go stale: each
# velloran-cli command of its sh blocks (with the velloran-cli given as the first argument), the
# file a command writes against the block shown after it, a program's size against the bytes the
# text gives, and the source that includes the routine assembled with ACME. Other programs in the
# blocks (the emulator) are the reader's to run.
set -uo pipefail
cli=$(realpath "$1")
readme=$(realpath "$(dirname "$0")/../README.md")
source "$(realpath "$(dirname "$0")")/e2e/expect.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The section, from its heading to the next one.
section=$(sed -n '/^## Quick start for Plus\/4 coders/,/^## /p' "$readme" | sed '$d')
expect "the README has a quick start" 1 "$([ -n "$section" ] && echo 1)"

# Its fenced blocks in order, each as KIND<TAB>TEXT: sh for commands, text for anything else.
blocks=()
kind=""
text=""
while IFS= read -r line; do
    if [[ $line == '```'* ]]; then
        if [ -z "$kind" ]; then
            kind=${line#\`\`\`}
            kind=${kind:-text}
            text=""
        else
            blocks+=("$kind"$'\t'"$text")
            kind=""
        fi
    elif [ -n "$kind" ]; then
        text+="$line"$'\n'
    fi
done <<<"$section"
expect "the quick start's blocks" 5 "${#blocks[@]}"

last_file=""
for block in "${blocks[@]}"; do
    kind=${block%%$'\t'*}
    text=${block#*$'\t'}
    if [ "$kind" = sh ]; then
        while IFS= read -r command; do
            [[ $command == velloran-cli\ * ]] || continue
            read -ra words <<<"${command#velloran-cli }"
            "$cli" "${words[@]}" >/dev/null
            expect "'$command' runs" 0 $?
            for ((i = 0; i < ${#words[@]}; ++i))
                do [ "${words[i]}" = -o ] && last_file=${words[i + 1]}; done
        done <<<"$text"
    elif [[ $text == '; velloran-cli '* ]]; then
        expect "$last_file is what the README shows" "$text" "$(cat "$last_file")"$'\n'
    else
        # The routine included in a program of one's own.
        printf '        * = $2000\n%s        rts\n' "$text" >main.a
        acme -f plain -o main.bin main.a
        expect "the README's use of the routine assembles" 0 $?
    fi
done

# "the same bar as a program ... (N bytes": the size the text gives.
bytes=$(grep -o '([0-9,]* bytes' <<<"$section" | tr -d '(, bytes')
expect "bar.prg is as large as the README says" "$bytes" "$(stat -c %s bar.prg)"
echo "$failures failed"
[ "$failures" -eq 0 ]
