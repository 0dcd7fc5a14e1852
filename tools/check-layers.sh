#!/usr/bin/env bash
# Each library includes only those below it, and the faces never each other's headers: fails,
# naming the line, where a file includes a folder its own may not.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the project folders its files may include
declare -A allowed=(
    [core]="core"
    [project]="core project"
    [export]="core project export"
    [qtcommon]="core project export qtcommon"
    [cli]="core project export cli"
    [ui]="core qtcommon ui"
    [app]="core qtcommon ui app"
    [studio]="core project export qtcommon studio"
    [web]="core project export web"
)
# Qt stays above the libraries that velloran-cli is made of, and CLI11 inside cli/.
qt_free="core project export cli"

status=0
for folder in "${!allowed[@]}"; do
    while IFS= read -r hit; do
        included=${hit#*#include \"}
        included=${included%%/*}
        case " ${allowed[$folder]} " in
        *" $included "*) ;;
        *) if [ -n "${allowed[$included]+set}" ]; then
               echo "$hit: $folder/ may not include $included/"
               status=1
           fi ;;
        esac
    done < <(grep -rn '#include "' "$folder" --include='*.cpp' --include='*.h' || true)
done
for folder in $qt_free; do
    if grep -rnE '#include <Q[A-Za-z]*>' "$folder" --include='*.cpp' --include='*.h'; then
        echo "$folder/ must not use Qt"; status=1
    fi
done
if grep -rln 'CLI/CLI.hpp' --include='*.cpp' --include='*.h' . | grep -v '^./cli/\|^./build/'; then
    echo "CLI11 belongs to cli/ alone"; status=1
fi
exit $status
