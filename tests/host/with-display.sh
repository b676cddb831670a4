#!/usr/bin/env bash
# Runs a command with a private X display of its own, which it removes after.
# Usage: with-display.sh command [arguments...]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=session.sh
source "$here/session.sh"

folder="$(mktemp -d)"
trap 'stop_session; rm -rf "$folder"' EXIT
trap 'exit 1' TERM INT

start_display "$folder"
timeout 100 "$@"
