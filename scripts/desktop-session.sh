# Sourced by scripts/kde-session.sh and scripts/gnome-session.sh, after scripts/x-server.sh:
# what a real desktop's test session needs whichever desktop it is. The session bus on which the
# desktop's portal and its back-end start by activation, as on a real desktop (start_desktop_bus,
# and GNOME's system bus, in scripts/session-bus.sh); programs of the tests' own that answer one
# command a line ("agents"); the screen read back through the desktop's own screenshot; and a
# full-screen picture whose every pixel says where it is.
# Every process started here goes into `pids`, so begin_private_session's exit trap ends it.

source "$(dirname "${BASH_SOURCE[0]}")/session-bus.sh"

desktop_tests="$(dirname "${BASH_SOURCE[0]}")/../tests/desktop"

# Makes the folder a compositor's user runs in: SCRATCH-DIR/NAME, its user's alone, with the
# scratch folder passable (not listable) to reach it. Prints its path.
# Usage: compositor_folder SCRATCH-DIR NAME USER
compositor_folder() {
    local folder="$1/$2"
    chmod 711 "$1"
    mkdir -m 700 "$folder" && chown "$3" "$folder" && echo "$folder"
}

# Starts COMMAND as an agent called NAME: a program that reads one command a line and answers
# each with a line, first saying "ready" (within a minute: the screen's first read may wait on
# a slow start). `ask NAME LINE` talks to it.
# Usage: start_agent NAME COMMAND [ARGS...]
declare -A agent_in agent_out
start_agent() {
    local name=$1 ready fd
    shift
    mkfifo "$scratch/$name.in" "$scratch/$name.out"
    "$@" <"$scratch/$name.in" >"$scratch/$name.out" 2>"$scratch/$name.log" &
    pids+=($!)
    exec {fd}>"$scratch/$name.in"
    agent_in[$name]=$fd
    exec {fd}<"$scratch/$name.out"
    agent_out[$name]=$fd
    read -r -t 60 ready <&"${agent_out[$name]}" && [[ "$ready" == ready ]] || {
        echo "$name did not start: $(tail -n5 "$scratch/$name.log")" >&2
        return 1
    }
}

# Sends LINE to the agent NAME and prints its answer; fails on none within a minute.
# Usage: ask NAME LINE...
ask() {
    local name=$1 reply
    shift
    echo "$*" >&"${agent_in[$name]}"
    read -r -t 60 reply <&"${agent_out[$name]}" || return 1
    echo "$reply"
}

# Sends an input COMMAND to the agent NAME and fails (with the caller's `fail`) unless it
# answers "ok".
# Usage: act NAME COMMAND...
act() {
    local name=$1 reply
    shift
    reply=$(ask "$name" "$@") && [[ "$reply" == ok ]] || fail "$name did not $*: ${reply:-no answer}"
}

# Succeeds if NAME has an owner on the session bus.
# Usage: bus_has NAME
bus_has() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetNameOwner "string:$1" >/dev/null 2>&1
}

# Lets the programs on the session take screenshots through the portal without asking: the
# permission a user grants once in the portal's dialog, kept in its permission store.
allow_screenshots() {
    dbus-send --session --print-reply --dest=org.freedesktop.impl.portal.PermissionStore \
        /org/freedesktop/impl/portal/PermissionStore \
        org.freedesktop.impl.portal.PermissionStore.SetPermission string:screenshot boolean:true \
        string:screenshot string: array:string:yes >/dev/null
}

# Starts tests/desktop/desktop_driver.py as the agent `screen` (with ARGS), which reads the
# screen through the desktop portal's screenshot.
# Usage: start_screen_reader [ARGS...]
start_screen_reader() {
    allow_screenshots && start_agent screen "$desktop_tests/desktop_driver.py" "$@"
}

# Prints the colour (#rrggbb) of the pixel at X,Y.
# Usage: pixel_at X Y
pixel_at() {
    ask screen pixel "$1" "$2"
}

# Prints each colour (#rrggbb) found in the rectangle, once, sorted, one a line.
# Usage: colours_in X Y WIDTH HEIGHT
colours_in() {
    ask screen colours "$@" | tr ' ' '\n'
}

# Prints "X Y WIDTH HEIGHT", the box around every pixel of COLOUR on the screen; fails if none.
# Usage: find_colour COLOUR
find_colour() {
    local box
    box=$(ask screen find "$1") && [[ "$box" =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] && echo "$box"
}

# Prints "X Y WIDTH HEIGHT", the box around every pixel that differs from the picture that
# start_picture shows, or "none".
covered_box() {
    ask screen covered
}

# Shows tests/desktop/picture.py full screen as the agent `picture`, and waits until it is drawn.
start_picture() {
    start_agent picture "$desktop_tests/picture.py"
}

# Prints the colour (#RRGGBB) the picture shows at X,Y.
# Usage: picture_colour X Y
picture_colour() {
    "$desktop_tests/picture.py" --colour-at "$1" "$2"
}

# Logs every call to MEMBER (a D-Bus method's name) on the session bus, in order, to
# SCRATCH-DIR/calls.log, one line each with the call's arguments after it; `calls_to` counts
# them. It shows when a desktop's picker was asked to open, and what it was told.
# Usage: start_call_log SCRATCH-DIR MEMBER...
start_call_log() {
    local scratch=$1 member rules=()
    shift
    for member; do
        rules+=("type='method_call',member='$member'")
    done
    dbus-monitor --session "${rules[@]}" >"$scratch/calls.log" 2>&1 &
    pids+=($!)
    wait_for grep -q NameAcquired "$scratch/calls.log"
}

# Prints how many calls to INTERFACE's MEMBER the call log holds.
# Usage: calls_to INTERFACE MEMBER
calls_to() {
    grep -c "interface=$1; member=$2\$" "$scratch/calls.log" || true
}
