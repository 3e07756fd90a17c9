# Sourced by the scripts that run the program on private servers: an X server, a session bus,
# a window manager. begin_private_session makes a scratch folder for their sockets and logs
# and a `pids` array; each start_* function adds the process it started to `pids`, and on exit
# exactly those processes are ended, by id, and the folder removed. The session bus is
# scripts/session-bus.sh's start_session_bus.

source "$(dirname "${BASH_SOURCE[0]}")/session-bus.sh"

# Usage: begin_private_session   (sets `scratch` and `pids`; exports XDG_RUNTIME_DIR, and
# XDG_STATE_HOME and XDG_CONFIG_HOME so that the program's recent colours and copy formats stay
# in the session too)
begin_private_session() {
    scratch=$(mktemp -d)
    pids=()
    trap 'stop_started_processes; rm -rf --one-file-system "$scratch"' EXIT
    export XDG_RUNTIME_DIR="$scratch"
    export XDG_STATE_HOME="$scratch/state"
    export XDG_CONFIG_HOME="$scratch/config"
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

# Runs COMMAND as wait_for does, for up to 20 seconds: for what a program just started shows,
# which a build with sanitizers on a busy machine is slow to.
# Usage: wait_long COMMAND [ARGS...]
wait_long() {
    local _
    for _ in 1 2 3 4; do
        wait_for "$@" && return 0
    done
    return 1
}

# Starts Xvfb on a free display number with one screen of SIZE device pixels (640x480 unless
# said) and exports DISPLAY. The root window is plain black (-br), so a window that has not
# drawn yet is one flat colour, and the server does not reset when its last client leaves
# (-noreset), so that every client after the first finds it warm.
# Usage: start_x_server SCRATCH-DIR [SIZE]
start_x_server() {
    local scratch=$1 size=${2:-640x480}
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -br 3>"$scratch/display" \
        2>"$scratch/xvfb.log" &
    pids+=($!)
    if ! wait_for test -s "$scratch/display"; then
        echo "Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$scratch/display")"
}

# Starts an X server with several monitors side by side, one of each SIZE from left to right,
# their tops aligned, on a free display number, and exports DISPLAY. It is one X screen whose
# RandR outputs DUMMY0, DUMMY1, ... show one monitor each, in the order given, DUMMY0 the
# primary; Qt makes a QScreen of each, by that name. Xvfb cannot: its Xinerama heads all start
# at 0,0 and it ignores `xrandr --setmonitor`. So this is Xorg with the dummy video driver,
# configured from the scratch folder alone; it needs no VT of its own (-novtswitch -sharevts)
# and opens no input device, and XTEST (xdotool) still moves its pointer and types.
# Usage: start_x_server_with_monitors SCRATCH-DIR SIZE...   (each SIZE like 800x600)
start_x_server_with_monitors() {
    local scratch=$1 sizes=("${@:2}") size width=0 height=0
    for size in "${sizes[@]}"; do
        width=$((width + ${size%x*}))
        height=$((${size#*x} > height ? ${size#*x} : height))
    done
    # The framebuffer is allocated once, at the Virtual size: exactly the monitors' union.
    cat >"$scratch/xorg.conf" <<EOF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam $((width * height * 4 / 1024 + 1024))
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 1.0-1000.0
    VertRefresh 1.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual $width $height
    EndSubSection
EndSection
EOF
    # An empty folder of its own in place of /etc/X11/xorg.conf.d, which the machine may fill.
    mkdir "$scratch/xorg.conf.d"
    Xorg -displayfd 3 -config "$scratch/xorg.conf" -configdir "$scratch/xorg.conf.d" \
        -logfile "$scratch/xorg.log" -nolisten tcp -noreset -novtswitch -sharevts \
        3>"$scratch/display" 2>"$scratch/xorg.stderr" &
    pids+=($!)
    if ! wait_for test -s "$scratch/display"; then
        echo "Xorg did not start: $(tail -n5 "$scratch/xorg.stderr")" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$scratch/display")"

    # A mode of each size at 60 Hz, with blanking the dummy driver accepts; then every monitor
    # placed in one change, so the server never holds a layout larger than its framebuffer.
    local layout=(--fb "${width}x${height}") i x=0 w h
    for i in "${!sizes[@]}"; do
        w=${sizes[i]%x*} h=${sizes[i]#*x}
        xrandr --newmode "monitor$i" "$(((w + 48) * (h + 6) * 60 / 1000))e-3" \
            "$w" $((w + 16)) $((w + 32)) $((w + 48)) "$h" $((h + 2)) $((h + 4)) $((h + 6)) &&
            xrandr --addmode "DUMMY$i" "monitor$i" || return 1
        layout+=(--output "DUMMY$i" --mode "monitor$i" --pos "${x}x0")
        ((i == 0)) && layout+=(--primary)
        x=$((x + w))
    done
    xrandr "${layout[@]}" &&
        wait_for eval '[[ "$(xrandr --listmonitors | head -n1)" == "Monitors: ${#sizes[@]}" ]]'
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
