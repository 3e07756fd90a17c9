# Sourced by the scripts that run the program on private servers: an X server, a session bus,
# a window manager. begin_private_session makes a scratch folder for their sockets and logs
# and a `pids` array; each start_* function adds the process it started to `pids`, and on exit
# exactly those processes are ended, by id, and the folder removed.

# Usage: begin_private_session   (sets `scratch` and `pids`; exports XDG_RUNTIME_DIR)
begin_private_session() {
    scratch=$(mktemp -d)
    pids=()
    trap 'stop_started_processes; rm -rf --one-file-system "$scratch"' EXIT
    export XDG_RUNTIME_DIR="$scratch"
}

# Ends the processes in `pids`, last started first, and waits for each.
stop_started_processes() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
}

# Runs COMMAND every 50 ms until it succeeds, for at most 5 seconds; fails if it never does.
# Usage: wait_for COMMAND [ARGS...]
wait_for() {
    local _
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# Starts Xvfb on a free display number and exports DISPLAY. The root window is plain black
# (-br), so a window that has not drawn yet is one flat colour, and the server does not reset
# when its last client leaves (-noreset), so that every client after the first finds it warm.
# Usage: start_x_server SCRATCH-DIR
start_x_server() {
    local scratch=$1
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset -br 3>"$scratch/display" \
        2>"$scratch/xvfb.log" &
    pids+=($!)
    if ! wait_for test -s "$scratch/display"; then
        echo "Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$scratch/display")"
}

# Starts a private session bus for the programs the caller starts and exports its address.
# Without one, a Qt program autolaunches a bus that outlives it.
# Usage: start_session_bus SCRATCH-DIR
start_session_bus() {
    local scratch=$1
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/bus-address" \
        2>"$scratch/bus.log" &
    pids+=($!)
    if ! wait_for test -s "$scratch/bus-address"; then
        echo "dbus-daemon did not start: $(cat "$scratch/bus.log")" >&2
        return 1
    fi
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$scratch/bus-address")
}

# Starts openbox on the caller's X server and waits until it manages windows.
# Usage: start_window_manager SCRATCH-DIR
start_window_manager() {
    local scratch=$1
    # Its defaults, from a configuration that sets nothing: given none that parses, it opens
    # a window about the error, and that window would sit among the ones under test.
    echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$scratch/openbox-rc.xml"
    openbox --sm-disable --config-file "$scratch/openbox-rc.xml" 2>"$scratch/openbox.log" &
    pids+=($!)
    wait_for eval "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
}
