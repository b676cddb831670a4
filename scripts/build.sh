#!/usr/bin/env bash
# Configures and builds the project into build/ (or $VOREL_BUILD_DIR),
# installing what it needs first: the build packages plus the groups named in
# $VOREL_PACKAGE_GROUPS. Extra arguments go to cmake's configure step.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VOREL_BUILD_DIR:-$root/build}"

# shellcheck disable=SC2086
bash "$root/scripts/install-deps.sh" ${VOREL_PACKAGE_GROUPS:-}

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
