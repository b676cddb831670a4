#!/usr/bin/env bash
# Installs what the project needs, from Debian's archive; the one list of
# packages. Groups: build (always), test, and any named on the command line.
# Safe to run again: only what is missing is installed.
set -euo pipefail

build_packages=(
    build-essential cmake pkg-config ninja-build
    juce-modules-source
    libasound2-dev libjack-jackd2-dev
    libfreetype-dev libfontconfig1-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
)

# The unit tests, with the typeface their pictures of the console are drawn
# in; and for the tests that use the built deliverables as a host and a
# person do: a virtual X display, mouse input, screenshots, and a JACK server
# with its recorder and tools (jack_rec, jack_wait, jack_lsp).
test_packages=(
    libgtest-dev libgmock-dev fonts-dejavu-core
    xvfb xdotool imagemagick jackd2
)

# The benchmarks.
bench_packages=(
    libbenchmark-dev
)

# The sanitizer builds and the fuzz target: Debian's clang with its runtimes
# (libFuzzer among them), the symbolizer for readable reports, and lld, which
# links the instrumented plug-in in seconds where the default linker takes many
# minutes.
sanitize_packages=(
    clang libclang-rt-14-dev llvm lld
)

# Instruction counts of the painting, for measurements by hand.
profile_packages=(
    valgrind
)

# The 64-bit Windows deliverables: Debian's MinGW-w64 cross compilers (posix
# threads); and to try them here, GoogleTest's sources (built for Windows with
# the checks), 64-bit Wine, and a virtual X display, mouse input and
# screenshots for the standalone program.
windows_packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
    googletest
    wine wine64
    xvfb xdotool imagemagick
)

packages=("${build_packages[@]}")
for group in "$@"; do
    case "$group" in
        test) packages+=("${test_packages[@]}") ;;
        bench) packages+=("${bench_packages[@]}") ;;
        sanitize) packages+=("${sanitize_packages[@]}") ;;
        profile) packages+=("${profile_packages[@]}") ;;
        windows) packages+=("${windows_packages[@]}") ;;
        *) echo "unknown package group: $group" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Another apt-get on the same machine may hold the package locks for a while:
# wait for them, and try again a few times if one is still held.
apt_get () {
    local attempt
    for attempt in 1 2 3 4 5; do
        DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 "$@" && return 0
        echo "apt-get $1 failed (attempt $attempt of 5)" >&2
        sleep 20
    done
    return 1
}

if [ ${#missing[@]} -gt 0 ]; then
    [ "$(id -u)" -eq 0 ] && sudo="" || sudo="sudo"
    apt_get update
    apt_get install -y --no-install-recommends "${missing[@]}"
fi
