#!/usr/bin/env bash
# Builds the instrument and starts the standalone program.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VOREL_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh" -DVOREL_BUILD_TESTS=OFF
exec "$build_dir/VorelTinka_artefacts/Release/Standalone/Vorel Tinka" "$@"
