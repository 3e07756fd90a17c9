# Sourced after scripts/x-server.sh by the scripts that run the program under Sway, headless:
# the compositor, a solid background, a keyboard that stays, and pixels read back with grim.
# Every process started here goes into `pids`, so begin_private_session's exit trap ends it.

# Starts Sway on the headless backend with the pixman renderer, one 1280x720 output at scale 1
# and a solid background of COLOUR (#rrggbb), and exports WAYLAND_DISPLAY (an absolute path)
# and SWAYSOCK for the clients that follow; sets `sway_pid` to Sway's process id and
# `sway_background` to the colour. Sway will not run as root, so it runs as `nobody` in a
# runtime folder of its own inside SCRATCH-DIR; its clients may stay root and reach its sockets
# there. The clients get a runtime folder of their own, SCRATCH-DIR/client, and XDG_RUNTIME_DIR
# names it: Qt wants one that only its user may enter.
# Usage: start_sway SCRATCH-DIR [COLOUR]
start_sway() {
    local scratch=$1 background=${2:-#336699}
    local runtime="$scratch/sway"
    # Sway's user must pass through the scratch folder to reach its own; it may list nothing.
    chmod 711 "$scratch"
    mkdir -m 700 "$runtime"
    # No bar, no idle, no Xwayland, no borders, and no background program of Sway's own: it
    # would outlive Sway as an orphan, where the one started below is ended by its id.
    cat >"$runtime/config" <<EOF
xwayland disable
swaybg_command -
default_border none
default_floating_border none
focus_follows_mouse no
output HEADLESS-1 resolution 1280x720 position 0 0 scale 1
EOF
    chown -R nobody:nogroup "$runtime"
    mkdir -m 700 "$scratch/client"
    export XDG_RUNTIME_DIR="$scratch/client"
    env -u WAYLAND_DISPLAY -u DISPLAY -u SWAYSOCK -u DBUS_SESSION_BUS_ADDRESS \
        HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 \
        setpriv --reuid=nobody --regid=nogroup --clear-groups \
        sway --config "$runtime/config" >"$scratch/sway.log" 2>&1 &
    pids+=($!)
    sway_pid=$! sway_background=$background
    if ! wait_for eval 'compgen -G "$runtime/sway-ipc.*.sock" && compgen -G "$runtime/wayland-[0-9]"'; then
        echo "Sway did not start: $(tail -n5 "$scratch/sway.log")" >&2
        return 1
    fi >/dev/null
    export SWAYSOCK WAYLAND_DISPLAY
    SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock" | head -n1)
    WAYLAND_DISPLAY=$(compgen -G "$runtime/wayland-[0-9]" | head -n1)
    wait_for swaymsg -t get_version >/dev/null || return 1

    swaybg --color "$background" 2>"$scratch/swaybg.log" &
    pids+=($!)
    wait_for eval '[[ "$(pixel_at 0 0)" == "$background" ]]' || {
        echo "the background never showed: $(cat "$scratch/swaybg.log")" >&2
        return 1
    }
}

# Adds a headless output of SIZE (like 640x480) at SCALE, placed at X,Y in the layout, waits
# until the background shows on it, and prints its name.
# Usage: add_output SIZE SCALE X Y
add_output() {
    local before name x=$3 y=$4
    before=$(swaymsg -t get_outputs -r | jq -r '.[].name')
    swaymsg create_output >/dev/null || return 1
    wait_for eval '[[ -n "$(swaymsg -t get_outputs -r | jq -r ".[].name" | grep -vxF "$before")" ]]' ||
        return 1
    name=$(swaymsg -t get_outputs -r | jq -r '.[].name' | grep -vxF "$before" | head -n1)
    swaymsg output "$name" resolution "$1" scale "$2" position "$3" "$4" >/dev/null || return 1
    wait_for eval '[[ "$(pixel_at "$x" "$y")" == "$sway_background" ]]' || return 1
    echo "$name"
}

# Keeps a virtual keyboard on the seat until the session ends. A seat without a keyboard has
# none to offer a client, and a client binds one only after the seat announces it: keys sent by
# a keyboard that comes and goes with each key would reach no one. Start it before the client.
# Usage: keep_keyboard
keep_keyboard() {
    wtype -s 2000000000 &
    pids+=($!)
    wait_for eval 'swaymsg -t get_inputs | grep -q "\"type\": \"keyboard\""'
}

# Prints the colour (#rrggbb) of the pixel at X,Y in the layout's coordinates.
# Usage: pixel_at X Y
pixel_at() {
    grim -g "$1,$2 1x1" -t ppm - 2>/dev/null | tail -c 3 | od -An -tx1 | tr -d ' \n' |
        sed 's/^/#/'
}

# Prints each colour (#rrggbb) found in the rectangle, once, sorted.
# Usage: colours_in X Y WIDTH HEIGHT
colours_in() {
    grim -g "$1,$2 $3x$4" -t ppm - 2>/dev/null | tail -c $(($3 * $4 * 3)) |
        od -An -v -tx1 -w3 | tr -d ' ' | sed 's/^/#/' | sort -u
}

# Starts the virtual pointer helper (tests/wayland/virtual_pointer) on the compositor, for
# `point` to drive; it is ended with the session.
# Usage: start_virtual_pointer VIRTUAL_POINTER
start_virtual_pointer() {
    local ready
    coproc pointer { exec "$1" 2>"$scratch/pointer.log"; }
    pids+=($!)
    read -r -t 10 ready <&"${pointer[0]}" && [[ "$ready" == ready ]] || {
        echo "no virtual pointer: $(cat "$scratch/pointer.log")" >&2
        return 1
    }
}

# Sends COMMAND to the virtual pointer and fails (with the caller's `fail`) unless it is done.
# Usage: point COMMAND   (see tests/wayland/virtual_pointer.cpp)
point() {
    local reply
    echo "$*" >&"${pointer[1]}"
    read -r -t 10 reply <&"${pointer[0]}" && [[ "$reply" == ok ]] ||
        fail "the pointer did not $*: ${reply:-no answer}"
}

# Prints the layout position of the client area of the window whose app id is APP_ID, and its
# size, as "X Y WIDTH HEIGHT"; fails if there is no such window.
# Usage: window_geometry APP_ID
window_geometry() {
    swaymsg -t get_tree -r | jq -er --arg id "$1" 'first(.. | objects | select(.app_id? == $id)) |
        "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"'
}

# Waits up to 20 seconds (a program built with sanitizers on a busy machine starts slowly) for a
# window whose app id is APP_ID, and prints its geometry as window_geometry does.
# Usage: wait_for_window APP_ID
wait_for_window() {
    local _
    for _ in $(seq 400); do
        window_geometry "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}
