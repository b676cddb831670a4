#!/usr/bin/env bash
# Builds the Windows deliverables with their checks (scripts/build-windows.sh)
# and runs the checks under Wine through CTest, in a Wine prefix that the run
# makes afresh inside the build directory. The standalone program's
# screenshots and settings are judged by VorelStandaloneCheck of the Linux
# build in build/ (or $VOREL_BUILD_DIR), which is brought up to date first.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VOREL_WINDOWS_BUILD_DIR:-$root/build-windows}"
linux_build_dir="${VOREL_BUILD_DIR:-$root/build}"
checker="$linux_build_dir/tests/host/VorelStandaloneCheck"

# Configured as scripts/test.sh configures it, when it is not yet.
if [ ! -f "$linux_build_dir/build.ninja" ]; then
    bash "$root/scripts/install-deps.sh" test
    cmake -S "$root" -B "$linux_build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVOREL_BUILD_TESTS=ON -DVOREL_WARNINGS_AS_ERRORS=ON
fi
cmake --build "$linux_build_dir" --parallel "$(nproc)" --target VorelStandaloneCheck

bash "$root/scripts/build-windows.sh" -DVOREL_BUILD_TESTS=ON -DVOREL_STANDALONE_CHECK="$checker"
ctest --test-dir "$build_dir" --output-on-failure
