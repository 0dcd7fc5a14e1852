#!/usr/bin/env bash
# Fails, naming the program, its package and where it is run, when a test runs a program that
# ./dev.sh does not install for that test command: on a fresh machine the test would fail, though
# it passes wherever the program happens to be installed already.
#
# The programs looked for: the command words of the tests' shell scripts, and in C++ and
# JavaScript the program named to OnPath, Ran, RunProgram, QProcess's start, spawn, execFile or
# a browser's executablePath. Each is traced to its Debian package, which must be one every
# Debian system has (essential or of required priority) or one that `./dev.sh packages COMMAND`
# installs, itself or as a dependency. A program not installed here cannot be traced; the test
# that runs it fails here anyway.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0

# check COMMAND FILE...: the programs run in FILEs against what ./dev.sh COMMAND installs.
check() {
    local command=$1 provided program path package file line
    shift
    # The packages and everything they depend on.
    provided=" $(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances $(./dev.sh packages "$command") 2>/dev/null |
        grep -v '^ ' | tr '\n' ' ') "
    declare -A where=()
    for file in "$@"; do
        for program in $(programs_in "$file"); do
            where[$program]+="${where[$program]:+, }$file"
        done
    done
    # Where each program is, and one query for the packages of them all: a query a program
    # takes a quarter of a second.
    declare -A real=() owner=()
    for program in "${!where[@]}"; do
        path=$(type -P -- "$program") && real[$program]=$(readlink -f "$path")
    done
    [ ${#real[@]} -eq 0 ] && return
    while IFS= read -r line; do
        package=${line%%: *}
        path=${line#*: }
        owner[$path]=${package%%[:,]*}
        owner[/usr$path]=${owner[/usr$path]:-${owner[$path]}}
    done < <(dpkg -S "${real[@]}" "${real[@]#/usr}" 2>/dev/null || true)
    for program in "${!real[@]}"; do
        package=${owner[${real[$program]}]:-}
        if [ -z "$package" ]; then
            echo "$program (${real[$program]}, run in ${where[$program]}) comes from no Debian package"
            status=1
        elif [[ $provided != *" $package "* ]] && ! everywhere "$package"; then
            echo "$program (package $package) is run in ${where[$program]}," \
                 "but ./dev.sh $command does not install $package"
            status=1
        fi
    done
}

# Every Debian system has these.
everywhere() {
    [[ $(dpkg-query -W -f='${Essential} ${Priority}' "$1" 2>/dev/null) =~ ^yes|required ]]
}

# The words of a file that may name programs run.
programs_in() {
    local file=$1
    case $file in
    *.sh)
        # Command words: at the start of a line or after ; | & ( $( ! then do else, less
        # assignments and the script's own functions.
        local functions
        functions=$(grep -oE '^[[:space:]]*[A-Za-z_][A-Za-z0-9_]*\(\)' "$file" | tr -d ' ()' || true)
        grep -v '^[[:space:]]*#' "$file" |
            grep -oE '(^|[;|&(!]|\$\(|\bthen|\bdo|\belse)[[:space:]]*[A-Za-z0-9_./+][A-Za-z0-9_./+-]*($|[^=A-Za-z0-9_./+-])' |
            sed -E 's/^(.*[;|&(!]|\$\(|then|do|else)?[[:space:]]*//; s/[^A-Za-z0-9_./+-]$//' |
            grep -vxF -f <(printf '%s\n' $functions '') | sort -u || true
        ;;
    *)
        grep -oE "(OnPath|Ran|RunProgram|start|spawn|spawnSync|execFile|execFileSync|executablePath)[(: ]+[\"'][^\"']+[\"']" "$file" |
            sed -E "s/.*[\"']([^\"']+)[\"']$/\\1/" | sort -u || true
        ;;
    esac
}

mapfile -t testFiles < <(git ls-files tests | grep -E '\.(sh|cpp|h)$')
check test "${testFiles[@]}"
if [ -d web ]; then
    mapfile -t webFiles < <(git ls-files web | grep -E '\.(sh|js|mjs|ts)$')
    check web-test "${webFiles[@]}"
fi
exit $status
