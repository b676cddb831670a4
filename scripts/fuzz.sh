#!/usr/bin/env bash
# Runs the fuzz target for $VOREL_FUZZ_SECONDS (60 by default) from the
# committed seeds in fuzz/corpus, under AddressSanitizer and UBSan, in the
# build of scripts/sanitize.sh (built here when missing). New inputs go to
# build-asan/fuzz-corpus; a crashing or failing input is left in
# build-asan/fuzz-artifacts and fails the run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VOREL_ASAN_BUILD_DIR:-$root/build-asan}"
seconds="${VOREL_FUZZ_SECONDS:-60}"

bash "$root/scripts/sanitize.sh" --build-only

mkdir -p "$build_dir/fuzz-corpus" "$build_dir/fuzz-artifacts"

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
"$build_dir/fuzz/VorelFuzzer" \
    -max_total_time="$seconds" \
    -timeout=20 \
    -rss_limit_mb=4096 \
    -max_len=4096 \
    -print_final_stats=1 \
    -artifact_prefix="$build_dir/fuzz-artifacts/" \
    "$build_dir/fuzz-corpus" "$root/fuzz/corpus"
