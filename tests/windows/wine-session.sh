# shellcheck shell=bash
# Sourced by the scripts here: Wine in a prefix of the build's own, quiet, and
# with nothing that would wait for a person.

# $1: the prefix.
use_wine_prefix () {
    export WINEPREFIX=$1
    export WINEARCH=win64
    export WINEDEBUG=-all
    # No offer to install Mono or Gecko: each would wait for a click.
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

# Ends what still runs in the prefix (its wineserver and the processes it
# serves), so that the next test starts Wine afresh with its own display.
stop_wine () {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
    timeout 30 wineserver --kill >/dev/null 2>&1 || true
    timeout 30 wineserver --wait >/dev/null 2>&1 || true
}
