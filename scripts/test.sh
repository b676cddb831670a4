#!/usr/bin/env bash
# Builds everything and runs the whole test suite through CTest. Extra
# arguments go to cmake's configure step (scripts/test-juce8.sh names its
# JUCE tree so).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VOREL_BUILD_DIR:-$root/build}"

VOREL_PACKAGE_GROUPS="test ${VOREL_PACKAGE_GROUPS:-}" bash "$root/scripts/build.sh" -DVOREL_BUILD_TESTS=ON -DVOREL_WARNINGS_AS_ERRORS=ON "$@"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
