#!/usr/bin/env bash
# The standalone program as a person meets it: started in an X display and
# with a JACK server of its own, looked at through screenshots, clicked with
# the mouse, heard through a JACK recorder, closed with its close button; then
# started again from the settings it saved, which must change nothing.
#
# Usage: standalone-under-a-person.sh <program> <VorelStandaloneCheck> <assets folder> <work folder>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=session.sh
source "$here/session.sh"
limit_run 150 "$0" "$@"
trap 'exit 1' TERM INT

program=$1
checker=$2
assets=$3
work=$4

# shellcheck source=person.sh
source "$here/person.sh"

rm -rf "$work"
mkdir -p "$work/home/.config"
settings="$work/home/.config/Vorel Tinka.settings"
trap stop_session EXIT

# Records both outputs of the program for $2 seconds into $1, in the background;
# returns once the recorder is connected.
start_recording () {
    timeout $(($2 + 10)) jack_rec -f "$work/$1" -d "$2" -b 32 "Vorel Tinka:out_1" "Vorel Tinka:out_2" \
        >"$work/$1.log" 2>&1 &
    recorder_pid=$!
    session_track "$recorder_pid"
    wait_for 10 bash -c 'jack_lsp -c "Vorel Tinka:out_2" | grep -q jackrec' ||
        abort "the recorder did not connect to the program's outputs; the ports: $(jack_lsp 2>&1);" \
              "the recorder: $(cat "$work/$1.log"); the program: $(cat "$work/$run-program.log")"
}

finish_recording () {
    wait "$recorder_pid" || abort "the recorder failed: $(cat "$work/$1.log")"
}

# A person's click on K while the recorder runs: the mouse comes from
# elsewhere, presses, holds a moment and releases. $1: the mouse button.
click_key_k () {
    mouse_to "${key_k_centre[@]}"
    timeout 10 xdotool mousedown "$1"
    sleep 0.1
    timeout 10 xdotool mouseup "$1"
    ! has_ended "$recorder_pid" || abort "the recording ended before the click"
}

# One session with the program: $1 names its files.
use_program () {
    local run=$1 started window_shown window intro_deadline shot_ms pressed

    started=$(now_ms)
    HOME="$work/home" "$program" >"$work/$run-program.log" 2>&1 &
    program_pid=$!
    # Interrupted, the program quits without saving: only for cleaning up.
    session_track "$program_pid" INT

    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorel Tinka$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] || abort "$run: no window titled \"Vorel Tinka\" appeared; the program's output: $(cat "$work/$run-program.log")"
    window_shown=$(now_ms)

    check_window_title "$window" "$run: "
    locate_editor "$window"
    origins[$run]="$origin_x $origin_y"

    # The intro lasts 2 s from the editor's creation, which came before the
    # window: the first painted screenshot must be taken well within that.
    intro_deadline=$((started + 1800))
    until shoot "$run-intro.png" && (cd "$work" && "$checker" painted "$run-intro.png" "$origin_x" "$origin_y"); do
        (($(now_ms) < intro_deadline)) || break
        sleep 0.05
    done
    shot_ms=$(($(now_ms) - started))
    echo "   ($run: the intro screenshot was done ${shot_ms} ms after the start)"
    check display "$run-intro.png" "$origin_x" "$origin_y" intro
    if [ "$last_check" = failed ] && ((shot_ms > 1800)); then
        echo "   (the program took so long to show its window that the intro may have been over)"
    fi

    # The editor existed before its window was shown, so its intro is over
    # 2 s after that (and one tick of its 33 ms timer).
    sleep_until_ms $((window_shown + 2100))
    shoot_until_shown "$run-idle.png" idle $((window_shown + 4000))
    check unchanged "$run-intro.png" "$origin_x" "$origin_y" "$run-idle.png" "$origin_x" "$origin_y" "$lcd_housing"

    # A left click on K plays K at velocity 0.8 (byte 102) and shows it for a second.
    start_recording "$run-left.wav" 3
    sleep 0.2
    pressed=$(now_ms)
    click_key_k 1
    # The letter shows for 1 s from the press, as the program sees it.
    shoot_until_shown "$run-letter.png" K $((pressed + 2500))
    check unchanged "$run-idle.png" "$origin_x" "$origin_y" "$run-letter.png" "$origin_x" "$origin_y" \
        "$lcd_housing" "$key_k_and_outline"
    mouse_to "${neutral_spot[@]}"
    finish_recording "$run-left.wav"
    check note "$run-left.wav" "$assets" K 102

    # A right click draws the key down and plays and shows nothing.
    start_recording "$run-right.wav" 2
    sleep 0.2
    click_key_k 3
    sleep 0.3
    shoot_until_shown "$run-right.png" idle 0
    finish_recording "$run-right.wav"
    check silence "$run-right.wav"

    # Closing as a person does saves the state and quits.
    close_with_button "$program_pid" 15 "$run: " "$work/$run-program.log"
    check state "$settings"
    echo "   ($run: $(($(now_ms) - started)) ms with the program)"
}

start_display "$work" 800x800
start_jack "$work" 44100 512

# The program's own settings: the JACK server's "system" device at the
# server's rate and period, and the window in the corner.
cat >"$settings" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>

<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
                 audioDeviceRate="44100.0" audioDeviceBufferSize="512"/>
  </VALUE>
  <VALUE name="windowX" val="0"/>
  <VALUE name="windowY" val="0"/>
</PROPERTIES>
EOF

declare -A origins
use_program first
use_program second

# What the saved state brought back changed nothing on the screen (but for
# the key under the mouse, which may or may not have seen the release yet).
for shot in intro idle letter right; do
    # shellcheck disable=SC2086
    check unchanged "first-$shot.png" ${origins[first]} "second-$shot.png" ${origins[second]} "$key_k"
done

finish_checks
