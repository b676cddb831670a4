#!/usr/bin/env bash
# Builds the project with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (halting on the first error) into build-asan/ (or $VOREL_ASAN_BUILD_DIR) and runs
# the test suite there: all of it but the standalone program's timed run. The same build carries libFuzzer's coverage
# instrumentation, so scripts/fuzz.sh runs the fuzz target from it without a
# second build. --build-only stops after the build.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VOREL_ASAN_BUILD_DIR:-$root/build-asan}"

bash "$root/scripts/install-deps.sh" test sanitize

# Debug, so that the framework's assertions and leak detector are live too.
# Warnings are no gate here: the gcc build of scripts/test.sh is. The plug-in
# module leaves the sanitizer's symbols to the program that loads it, so the
# framework's --no-undefined is lifted at the end of every link line; lld links
# the instrumented code in seconds where the default linker takes many minutes.
sanitize_flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -fsanitize=fuzzer-no-link"

CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS="$sanitize_flags" \
    -DCMAKE_CXX_FLAGS="$sanitize_flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined -fuse-ld=lld" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined -fuse-ld=lld" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined -fuse-ld=lld" \
    -DCMAKE_CXX_STANDARD_LIBRARIES="-Wl,-z,undefs" \
    -DVOREL_BUILD_TESTS=ON \
    -DVOREL_BUILD_FUZZERS=ON \
    -DVOREL_WARNINGS_AS_ERRORS=OFF
cmake --build "$build_dir" --parallel "$(nproc)"

[ "${1:-}" = "--build-only" ] && exit 0

asan_options="halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The unit tests, leaks included.
ASAN_OPTIONS="$asan_options:detect_leaks=1" \
    ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" -LE host

# The tests that load the plug-in as a host does. The module is unloaded before
# the process ends, and what the framework still holds in it then reads as
# leaks from an unknown module (kept loaded, it shows none), so leaks are not
# checked here. The standalone program under a person's hands is timed to the
# display's 2-second intro, which a sanitized debug build cannot keep up with:
# it runs in the normal suite only.
ASAN_OPTIONS="$asan_options:detect_leaks=0" \
    ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" -L host -LE slow
