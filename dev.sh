#!/usr/bin/env bash
# Sets up a Debian or Ubuntu machine for Velloran, builds it and then
# launches it (run) or runs every test (test). A second call installs nothing
# and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core fonts-liberation2)
# For the end-to-end tests: a virtual X server, a window manager, real input through XTest,
# the clipboard, and the X property and resource tools (xprop, xwininfo, xdpyinfo, xrdb).
e2e_packages=(xvfb openbox xdotool xclip x11-utils x11-xserver-utils)
# For sanitize only: Clang with its sanitizer and libFuzzer runtimes, and the static analysers
# that tools/static-analysis.sh runs.
sanitize_packages=(clang libclang-rt-dev clang-tidy cppcheck)

usage() {
    echo "usage: $0 run|test|sanitize" >&2
    exit 2
}

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

build() {
    [ -f "build/$1/build.ninja" ] || cmake --preset "$1"
    cmake --build --preset "$1"
}

case "${1:-}" in
run)
    install_missing "${packages[@]}"
    build default
    exec build/default/app/velloran
    ;;
test)
    install_missing "${packages[@]}" "${e2e_packages[@]}"
    build default
    ctest --preset default
    ;;
sanitize)
    # Every test again, the end-to-end suite included, built by Clang with AddressSanitizer and
    # UBSan, plus the fuzz targets.
    install_missing "${packages[@]}" "${e2e_packages[@]}" "${sanitize_packages[@]}"
    build asan
    ctest --preset asan
    ;;
*) usage ;;
esac
