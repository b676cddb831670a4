# shellcheck shell=bash disable=SC2034,SC2154 # variables shared with the scripts that source this
# Sourced by the scripts that use the standalone program as a person does:
# where things lie on the console, and the screenshots and checks. The script
# sets work (its folder) and checker (VorelStandaloneCheck) before using them,
# and origin_x and origin_y (where the editor lies on the screen) once known.

# Where things are, in the editor's pixels.
key_k_centre=(310 464)         # key K: (281, 445, 58, 38)
lcd_housing="245,174,288,83"   # everything the display shows lies inside
key_k="281,445,58,38"
key_k_and_outline="278,443,64,43"
neutral_spot=(600 300)         # the casing's right edge: nothing reacts to the mouse

# The window puts the editor below its one-pixel border and 26-pixel title bar.
title_offset=(1 27)

failures=0

# A check that may fail without stopping the run; last_check says how it went.
check () {
    last_check=passed
    if ! (cd "$work" && timeout 60 "$checker" "$@"); then
        failures=$((failures + 1))
        last_check=failed
    fi
}

# A failure after which the run cannot go on.
abort () {
    echo "FAIL: $*"
    exit 1
}

now_ms () {
    date +%s%3N
}

# A screenshot of the whole screen, as PNG compressed lightly: fast enough
# to catch the 2-second intro on a busy machine.
shoot () {
    timeout 20 import -window root -quality 10 "$work/$1"
}

# Takes screenshots into $1 until the display shows $2 or the time $3 (in
# ms) has come, then checks the last one. A busy machine may take a while to
# deliver the mouse to the program and its picture to the screen.
shoot_until_shown () {
    local file=$1 state=$2 deadline=$3
    until shoot "$file" && (cd "$work" && "$checker" display "$file" "$origin_x" "$origin_y" "$state" >/dev/null); do
        (($(now_ms) < deadline)) || break
        sleep 0.05
    done
    check display "$file" "$origin_x" "$origin_y" "$state"
}

mouse_to () {
    timeout 10 xdotool mousemove --sync $((origin_x + $1)) $((origin_y + $2))
}

sleep_until_ms () {
    local left=$(($1 - $(now_ms)))
    if ((left > 0)); then
        sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
    fi
}

# Checks the title of window $1; $2 starts each message (such as "first: ").
check_window_title () {
    local title
    title=$(xdotool getwindowname "$1")
    if [ "$title" = "Vorel Tinka" ]; then
        echo "ok: $2the window's title is \"$title\""
    else
        echo "FAIL: $2the window's title is \"$title\""
        failures=$((failures + 1))
    fi
}

# Where window $1 lies (window_x, window_y, window_width) and the editor in
# it (origin_x, origin_y); then the mouse goes to the neutral spot.
locate_editor () {
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    window_x=$X
    window_y=$Y
    window_width=$WIDTH
    origin_x=$((X + title_offset[0]))
    origin_y=$((Y + title_offset[1]))
    mouse_to "${neutral_spot[@]}"
}

# Closes the program as a person does, with the window's close button, and
# checks that it quits well: $1 its pid, $2 the seconds it may take, $3 the
# start of each message, $4 its output's log.
close_with_button () {
    local pid=$1 seconds=$2 label=$3 log=$4 status=0
    timeout 10 xdotool mousemove --sync $((window_x + window_width - 15)) $((window_y + 14)) click 1
    wait_for "$seconds" has_ended "$pid" || abort "$label""the program did not quit after its close button was clicked"
    wait "$pid" || status=$?
    if [ "$status" -eq 0 ]; then
        echo "ok: $label""the program quit through its close button"
    else
        echo "FAIL: $label""the program quit with status $status; its output: $(cat "$log")"
        failures=$((failures + 1))
    fi
}

# Ends the run with the count of failed checks, if any.
finish_checks () {
    if ((failures > 0)); then
        echo "$failures checks failed; the files are in $work"
        exit 1
    fi
    echo "all checks passed"
}
