#!/usr/bin/env bash
# Builds the benchmarks with the project (in build/ or $VOREL_BUILD_DIR, the
# configuration of scripts/test.sh, so only the benchmarks are added) and runs
# them. The figures to read are the ratios printed at the end: this machine's
# neighbours make absolute times noisy, so the runs are repeated and interleaved.
#   --smoke   each benchmark for a moment, as CI runs them: they must work and
#             print every figure
# Any other arguments go to the benchmark program (say --benchmark_filter=Paint).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VOREL_BUILD_DIR:-$root/build}"

VOREL_PACKAGE_GROUPS="test bench ${VOREL_PACKAGE_GROUPS:-}" bash "$root/scripts/build.sh" \
    -DVOREL_BUILD_TESTS=ON -DVOREL_WARNINGS_AS_ERRORS=ON -DVOREL_BUILD_BENCHMARKS=ON

if [ "${1:-}" = "--smoke" ]; then
    shift
    set -- --benchmark_min_time=0.01 "$@"
else
    set -- --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
           --benchmark_report_aggregates_only=true "$@"
fi

"$build_dir/benchmarks/VorelBenchmarks" "$@"
