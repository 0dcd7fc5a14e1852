#!/usr/bin/env bash
# Sets up a Debian or Ubuntu machine for Velloran, builds it and then
# launches it (run) or Velloran Studio with any arguments (studio), runs every
# test (test), builds and checks the Debian package (package), builds and tests
# the core for ARM64 and Windows (cross) or builds, tests and zips velloran-cli
# for Windows (windows), builds and serves the web page (web) or runs its tests
# (web-test).
# A second call installs nothing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev libboost-dev libcli11-dev libstb-dev nlohmann-json3-dev fonts-dejavu-core
          fonts-liberation2 help2man)
# For package only: CPack's dependency lookup and the package and metadata checkers; the check
# starts the packaged program with the end-to-end tests' X server and tools.
package_packages=(dpkg-dev file lintian desktop-file-utils appstream librsvg2-bin)
# For the end-to-end tests: a virtual X server, a window manager, real input through XTest,
# the clipboard, the X property and resource tools (xprop, xwininfo, xdpyinfo, xrdb), and
# ImageMagick's import, which reads the window's pixels.
e2e_packages=(xvfb openbox xdotool xclip x11-utils x11-xserver-utils imagemagick)
# For the tests of the raster routine's source: the assemblers it is written for, as Debian
# packages them.
assembler_packages=(acme cc65 64tass dasm)
# For sanitize only: Clang with its sanitizer and libFuzzer runtimes, and the static analysers
# that tools/static-analysis.sh runs.
sanitize_packages=(clang libclang-rt-dev clang-tidy cppcheck)
# clang-tidy 22 as well where the package lists hold it (Debian 12's do): it leaves the code of
# system headers alone, which took three quarters of the older one's time here.
if apt-cache show clang-tidy-22 >/dev/null 2>&1; then
    sanitize_packages+=(clang-tidy-22)
fi
# For cross and windows: the header-only libraries that the builds for other machines take from
# this one, the ARM64 and Windows compilers, GoogleTest's sources to build for them, and the
# emulators that run their programs.
cross_packages=(build-essential cmake ninja-build libboost-dev libgtest-dev libcli11-dev
                libstb-dev nlohmann-json3-dev g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64
                wine64 googletest)

# For web and web-test: emscripten, and GoogleTest's sources to build the core's tests with it;
# web-test also drives the page in the system's Chromium and compares it with velloran-cli.
web_packages=(cmake ninja-build emscripten libboost-dev libstb-dev nlohmann-json3-dev googletest)
web_test_packages=(chromium)

usage() {
    echo "usage: $0 run|studio [PROJECT]|test|sanitize|package|cross|windows|web|web-test|packages COMMAND" >&2
    exit 2
}

# The packages a command needs, a line each.
packages_for() {
    case "$1" in
    run | studio) printf '%s\n' "${packages[@]}" ;;
    test) printf '%s\n' "${packages[@]}" "${e2e_packages[@]}" "${assembler_packages[@]}" ;;
    sanitize)
        printf '%s\n' "${packages[@]}" "${e2e_packages[@]}" "${assembler_packages[@]}" \
            "${sanitize_packages[@]}" ;;
    package) printf '%s\n' "${packages[@]}" "${e2e_packages[@]}" "${package_packages[@]}" ;;
    cross | windows) printf '%s\n' "${cross_packages[@]}" ;;
    web) printf '%s\n' "${web_packages[@]}" ;;
    web-test) printf '%s\n' "${packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}" ;;
    *) usage ;;
    esac
}

install_missing() {
    local missing=() pkg
    for pkg in $(packages_for "$1"); do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    # The page's tools run on node; a machine may have it from elsewhere than Debian.
    if [[ $1 == web* ]] && ! command -v npm >/dev/null; then
        missing+=(nodejs npm)
    fi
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
    install_missing run
    build default
    exec build/default/app/velloran
    ;;
studio)
    install_missing studio
    build default
    shift
    exec build/default/studio/velloran-studio "$@"
    ;;
test)
    install_missing test
    build default
    ctest --preset default
    ;;
sanitize)
    # Every test again, the end-to-end suite included, built by Clang with AddressSanitizer and
    # UBSan, plus the fuzz targets; then the core's tests with ThreadSanitizer.
    install_missing sanitize
    build asan
    ctest --preset asan
    # The core's tests under ThreadSanitizer, for the threads that share a pal choice.
    build tsan
    ctest --preset tsan
    ;;
package)
    # The Debian package, built and checked as a user would install it.
    install_missing package
    build default
    tools/check-package.sh
    ;;
cross)
    # The core and its tests built for ARM64 (the software extended type) and run under
    # qemu-user, then built for Windows with velloran-cli and run under Wine. The software
    # preset, that type on this machine, is left to developers: ARM64 and WebAssembly (web-test)
    # run every core test on it.
    install_missing cross
    for preset in arm64 windows; do
        build "$preset"
        ctest --preset "$preset"
    done
    ;;
windows)
    # velloran-cli for Windows, its tests under Wine, then its zip in build/windows.
    install_missing windows
    build windows
    ctest --preset windows -R cli_program_test
    cmake --build --preset windows --target windows_zip
    ;;
web)
    # The page on this machine, as any static host would serve build/wasm/site.
    install_missing web
    build wasm
    exec node web/serve.mjs build/wasm/site "${PORT:-8080}"
    ;;
web-test)
    # The core's tests in WebAssembly under node, then the page in Chromium against velloran-cli.
    install_missing web-test
    build wasm
    ctest --preset wasm
    [ -f build/default/build.ninja ] || cmake --preset default
    cmake --build --preset default --target velloran-cli
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
    node --test web/tests/
    ;;
packages)
    # What a command installs, for the check that the tests run nothing else.
    packages_for "${2:-}"
    ;;
*) usage ;;
esac
