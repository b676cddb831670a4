#!/usr/bin/env bash
# Builds the unit tests with clang under ThreadSanitizer into build-tsan/ (or
# $VOREL_TSAN_BUILD_DIR) and runs the stress test there: an audio thread
# rendering without pause against key presses, display ticks, editors opening
# and closing, and a thread asking for the state. Any report fails the run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VOREL_TSAN_BUILD_DIR:-$root/build-tsan}"

bash "$root/scripts/install-deps.sh" test sanitize

sanitize_flags="-fsanitize=thread -fno-omit-frame-pointer"

CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$sanitize_flags" \
    -DCMAKE_CXX_FLAGS="$sanitize_flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread -fuse-ld=lld" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread -fuse-ld=lld" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=thread -fuse-ld=lld" \
    -DVOREL_BUILD_TESTS=ON \
    -DVOREL_WARNINGS_AS_ERRORS=OFF
cmake --build "$build_dir" --parallel "$(nproc)" --target VorelTests

# No suppressions: the framework raised no report of its own here.
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1"
"$build_dir/tests/VorelTests" --gtest_filter='Stress.*'
