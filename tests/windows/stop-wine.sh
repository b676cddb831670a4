#!/usr/bin/env bash
# Ends whatever the tests left running in the build's Wine prefix.
# Usage: stop-wine.sh <prefix>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=wine-session.sh
source "$here/wine-session.sh"

use_wine_prefix "$1"
stop_wine
