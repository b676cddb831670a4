#!/usr/bin/env bash
# The Windows standalone program under Wine as a person meets it: started in
# an X display of its own, looked at through screenshots, a key clicked with
# the mouse and the program closed with its close button; then its settings
# file must lie in the user's application-data folder of the prefix and hold
# the state record. Nothing is heard: Wine has no sound device here.
#
# Usage: standalone-under-wine.sh <prefix> <program.exe> <VorelRepaintTicker.exe> <VorelStandaloneCheck> <work folder>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../host/session.sh
source "$here/../host/session.sh"
limit_run 150 "$0" "$@"
trap 'exit 1' TERM INT

prefix=$1
program=$2
ticker=$3
checker=$4
work=$5

# shellcheck source=../host/person.sh
source "$here/../host/person.sh"
# shellcheck source=wine-session.sh
source "$here/wine-session.sh"

use_wine_prefix "$prefix"

# The framework's settings file on Windows: "<product>.settings" in a folder
# named after the product inside the user's application-data folder.
settings="$prefix/drive_c/users/$(id -un)/AppData/Roaming/Vorel Tinka/Vorel Tinka.settings"

rm -rf "$work"
mkdir -p "$work"
rm -f "$settings"
# Wine first, while the display it draws on is still there.
trap 'stop_wine; stop_session' EXIT

start_display "$work" 800x800

started=$(now_ms)
wine "$ticker" "Vorel Tinka" >"$work/ticker.log" 2>&1 &
session_track $!
wine "$program" >"$work/program.log" 2>&1 &
program_pid=$!
session_track "$program_pid"

# Wine takes a few seconds to start a program, more on a busy machine. Its
# short-lived windows can vanish in the middle of a search, which then
# fails: the search is repeated.
find_window () {
    window=$(xdotool search --onlyvisible --name '^Vorel Tinka$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ]
}
wait_for 60 find_window || true
find_window || abort "no window titled \"Vorel Tinka\" appeared; the program's output: $(cat "$work/program.log")"
window_shown=$(now_ms)
echo "   (the window appeared $((window_shown - started)) ms after the start)"

check_window_title "$window" ""
locate_editor "$window"

# The intro lasts 2 s from the editor's creation, a moment before the window
# shows; its first paint comes with the window.
until shoot intro.png && (cd "$work" && "$checker" painted intro.png "$origin_x" "$origin_y"); do
    (($(now_ms) < window_shown + 1500)) || break
    sleep 0.05
done
echo "   (the intro screenshot was done $(($(now_ms) - window_shown)) ms after the window appeared)"
check display intro.png "$origin_x" "$origin_y" intro
if [ "$last_check" = failed ]; then
    echo "   (on a very busy machine the editor may have been made so long before its window that the intro was over)"
fi

sleep_until_ms $((window_shown + 2100))
shoot_until_shown idle.png idle $((window_shown + 5000))
check unchanged intro.png "$origin_x" "$origin_y" idle.png "$origin_x" "$origin_y" "$lcd_housing"

# A left click on K: the mouse comes from elsewhere, presses, holds a moment
# and releases. With no sound device the letter never plays, so the display
# shows what the press alone shows, for the second after the program has
# taken the press, which may be a while after it on a busy machine.
mouse_to "${key_k_centre[@]}"
pressed=$(now_ms)
timeout 10 xdotool mousedown 1
sleep 0.1
timeout 10 xdotool mouseup 1
shoot_until_shown letter.png K $((pressed + 3000))
check unchanged idle.png "$origin_x" "$origin_y" letter.png "$origin_x" "$origin_y" "$lcd_housing" "$key_k_and_outline"
mouse_to "${neutral_spot[@]}"

# Closing as a person does saves the settings and quits.
close_with_button "$program_pid" 30 "" "$work/program.log"

if [ -f "$settings" ]; then
    echo "ok: the settings file is $settings"
else
    echo "FAIL: no settings file at $settings; the application-data folder holds:"
    find "$prefix/drive_c/users/$(id -un)/AppData/Roaming" -maxdepth 2
    failures=$((failures + 1))
fi
check state "$settings"

finish_checks
