#!/usr/bin/env bash
# Builds everything against JUCE 8.0.8, the framework the instrument is made
# for, and runs the whole test suite there through CTest, as scripts/test.sh
# does with Debian's JUCE 7.0.5. The tree is ../shared/juce-8.0.8 beside the
# project (or $VOREL_JUCE8_DIR), read only; the build goes into build-juce8/
# (or $VOREL_JUCE8_BUILD_DIR).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
juce_dir="${VOREL_JUCE8_DIR:-$root/../shared/juce-8.0.8}"
build_dir="${VOREL_JUCE8_BUILD_DIR:-$root/build-juce8}"

# The host tests expect this version's exact values, so another tree is no
# substitute.
if ! grep -q "^project *(JUCE VERSION 8\.0\.8 " "$juce_dir/CMakeLists.txt" 2>/dev/null; then
    echo "JUCE 8.0.8 not found at $juce_dir (set VOREL_JUCE8_DIR to a JUCE 8.0.8 tree)" >&2
    exit 1
fi

VOREL_BUILD_DIR="$build_dir" bash "$root/scripts/test.sh" -DVOREL_JUCE_DIR="$(cd "$juce_dir" && pwd)"
