# Sourced by scripts that need a private X server. start_x_server starts Xvfb on a free display
# number, exports DISPLAY, and adds its process id to the caller's `pids` array so that the
# caller ends it, and nothing else, when it is done. The root window is plain black (-br), so a
# window that has not drawn yet is one flat colour, and the server does not reset when its last
# client leaves (-noreset), so that every client after the first finds it warm.
# Usage: start_x_server SCRATCH-DIR

start_x_server() {
    local scratch=$1
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset -br 3>"$scratch/display" \
        2>"$scratch/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [[ -s "$scratch/display" ]] && break
        sleep 0.05
    done
    if [[ ! -s "$scratch/display" ]]; then
        echo "Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$scratch/display")"
}

# Ends the processes in `pids`, by id, last started first, and waits for each.
stop_started_processes() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
}

# Starts a private session bus for the programs the caller starts, exports its address, and
# adds its process id to `pids`. Without one, a Qt program autolaunches a bus that outlives it.
# Usage: start_session_bus SCRATCH-DIR
start_session_bus() {
    local scratch=$1
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/bus-address" \
        2>"$scratch/bus.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [[ -s "$scratch/bus-address" ]] && break
        sleep 0.05
    done
    if [[ ! -s "$scratch/bus-address" ]]; then
        echo "dbus-daemon did not start: $(cat "$scratch/bus.log")" >&2
        return 1
    fi
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$scratch/bus-address")
}

# Starts openbox on the caller's X server, adds its process id to `pids`, and waits until it
# manages windows. Usage: start_window_manager SCRATCH-DIR
start_window_manager() {
    local scratch=$1
    openbox --sm-disable --config-file /dev/null 2>"$scratch/openbox.log" &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
}
