#!/usr/bin/env bash
# Makes the build's Wine prefix afresh. The first start of Wine sets it up,
# which takes a quarter of a minute or more.
# Usage: make-wine-prefix.sh <prefix>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=wine-session.sh
source "$here/wine-session.sh"

prefix=$1
use_wine_prefix "$prefix"
unset DISPLAY

# An earlier run may have left its wineserver on the old prefix.
stop_wine
rm -rf "$prefix"

timeout --kill-after=10 240 wineboot --init
stop_wine

user_folder="$prefix/drive_c/users/$(id -un)"
if [ ! -d "$user_folder" ] || [ ! -e "$prefix/dosdevices/z:" ]; then
    echo "the Wine prefix was not set up: $user_folder or drive Z: is missing" >&2
    exit 1
fi
echo "the Wine prefix is ready: $prefix"
