# Sourced by the scripts here: a private X display and JACK server for one
# test run, and the clean-up of exactly the processes the run started.
#
# Every wait has a time limit; nothing is stopped by name, only by the pid
# recorded when it was started.

session_pids=()

# Starts the calling script ("$0" "$@") again under a limit of $1 seconds,
# below the test's own, so that a stuck step still ends in the script's
# clean-up rather than in a kill from outside. Call it first: it replaces
# the process, once.
limit_run () {
    local seconds=$1
    shift
    if [ -z "${VOREL_RUN_LIMITED:-}" ]; then
        VOREL_RUN_LIMITED=1 exec timeout --kill-after=15 "$seconds" bash "$@"
    fi
}

# Remembers a process of ours so that stop_session ends it, with the signal
# given ($2, default TERM) and then, if need be, with KILL.
session_track () {
    session_pids+=("$1:${2:-TERM}")
}

# True once the process has ended (a child that has exited stays a zombie
# until it is waited for).
has_ended () {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    [ "${stat%% *}" = Z ]
}

# Ends one process of ours: with its signal ($2), then for sure.
session_stop_pid () {
    local pid=$1 signal=${2:-TERM} i
    if ! has_ended "$pid"; then
        kill "-$signal" "$pid" 2>/dev/null || true
        for i in $(seq 50); do
            has_ended "$pid" && break
            sleep 0.1
        done
        has_ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

# Ends every process of ours, the last started first.
stop_session () {
    local i
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        session_stop_pid "${session_pids[i]%%:*}" "${session_pids[i]##*:}"
    done
    session_pids=()
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for () {
    local limit=$1 start
    shift
    start=$SECONDS
    until "$@" >/dev/null 2>&1; do
        if ((SECONDS - start >= limit)); then
            return 1
        fi
        sleep 0.05
    done
}

# Starts Xvfb on a free display number from 100 up; exports DISPLAY. Low
# numbers are left alone: a framework program with no DISPLAY set falls back
# to :0, so a test server there would be found, and lost, by other tests.
# $1: a folder for its log; $2: the screen's size (default 1024x800).
start_display () {
    local folder=$1 size=${2:-1024x800} number pid tries
    for number in $(seq 100 199); do
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
        Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp >"$folder/xvfb.log" 2>&1 &
        pid=$!
        session_track "$pid"
        for tries in $(seq 150); do
            if [ -e "/tmp/.X11-unix/X$number" ]; then
                export DISPLAY=":$number"
                return 0
            fi
            has_ended "$pid" && break # lost the number to another server
            sleep 0.1
        done
    done
    echo "Xvfb did not start; its log:" >&2
    cat "$folder/xvfb.log" >&2
    return 1
}

# Starts a JACK server with the dummy driver under a name of its own;
# exports JACK_DEFAULT_SERVER. $1: a folder for its log; $2: rate; $3: period.
start_jack () {
    local folder=$1 rate=$2 period=$3
    export JACK_DEFAULT_SERVER="vorel-test-$$-$RANDOM"
    # A generous client timeout: a busy machine must not get the program or
    # the recorder thrown off the server.
    jackd --no-realtime -t 10000 -n "$JACK_DEFAULT_SERVER" -d dummy -r "$rate" -p "$period" >"$folder/jackd.log" 2>&1 &
    session_track $!
    if ! timeout 20 jack_wait -w -t 15 >/dev/null 2>&1; then
        echo "the JACK server did not start; its log:" >&2
        cat "$folder/jackd.log" >&2
        return 1
    fi
}
