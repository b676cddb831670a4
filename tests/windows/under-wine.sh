#!/usr/bin/env bash
# Runs a Windows console program under Wine in the build's prefix, without a
# display, and ends the prefix's processes after it.
# Usage: under-wine.sh <prefix> <program.exe> [arguments...]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=wine-session.sh
source "$here/wine-session.sh"

use_wine_prefix "$1"
shift
unset DISPLAY
trap stop_wine EXIT

status=0
timeout --kill-after=10 150 wine "$@" || status=$?
exit "$status"
