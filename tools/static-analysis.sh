#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) and cppcheck over the programs' own code in core/,
# project/, export/, qtcommon/, ui/, app/, cli/ and studio/, and fails on any finding of either.
# Both run to the end, so one pass shows every finding. ./dev.sh sanitize installs the two tools.
set -euo pipefail
cd "$(dirname "$0")/.."

# The newest clang-tidy that ./dev.sh sanitize may install: 22 leaves the code of system headers
# alone, which took three quarters of the older one's time here.
tidy=clang-tidy
command -v clang-tidy-22 >/dev/null && tidy=clang-tidy-22

status=0
for tool in "$tidy" cppcheck; do
    if ! command -v "$tool" >/dev/null; then
        echo "static-analysis: $tool is missing; ./dev.sh sanitize installs it" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] || exit "$status"

dirs=()
for dir in core project export qtcommon ui app cli studio; do
    [ -d "$dir" ] && dirs+=("$dir")
done
if [ ${#dirs[@]} -eq 0 ]; then
    echo "static-analysis: none of core/, project/, export/, qtcommon/, ui/, app/, cli/, studio/ exists" >&2
    exit 1
fi
mapfile -t sources < <(find "${dirs[@]}" -name '*.cpp' | sort)

# clang-tidy takes each file's flags from the default build's compilation database.
[ -f build/default/compile_commands.json ] || cmake --preset default >/dev/null

echo "$tidy: ${#sources[@]} files in ${dirs[*]}"
# Headers are checked through the files that include them (HeaderFilterRegex). The per-file
# count of warnings from system headers, which are never shown, is dropped as noise.
if ! printf '%s\0' "${sources[@]}" |
    xargs -0 -n 1 -P "$(nproc)" "$tidy" -p build/default --quiet --warnings-as-errors='*' \
        2> >(grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' >&2); then
    echo "static-analysis: clang-tidy reported findings" >&2
    status=1
fi

echo "cppcheck: ${dirs[*]}"
if ! cppcheck --enable=warning,performance,portability --error-exitcode=1 --inline-suppr \
    --std=c++20 --language=c++ --library=qt -I . -j "$(nproc)" --quiet "${dirs[@]}"; then
    echo "static-analysis: cppcheck reported findings" >&2
    status=1
fi

[ "$status" -eq 0 ] && echo "static-analysis: no findings"
exit "$status"
