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

# The unit tests.
test_packages=(
    libgtest-dev libgmock-dev
)

packages=("${build_packages[@]}")
for group in "$@"; do
    case "$group" in
        test) packages+=("${test_packages[@]}") ;;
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
