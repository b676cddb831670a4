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

packages=("${build_packages[@]}")
for group in "$@"; do
    case "$group" in
        test) packages+=("${test_packages[@]}") ;;
        bench) packages+=("${bench_packages[@]}") ;;
        sanitize) packages+=("${sanitize_packages[@]}") ;;
        profile) packages+=("${profile_packages[@]}") ;;
        *) echo "unknown package group: $group" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    [ "$(id -u)" -eq 0 ] && sudo="" || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
