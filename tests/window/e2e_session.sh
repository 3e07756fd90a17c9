# Sourced by the end-to-end tests: a private session begun (see scripts/x-server.sh), and what
# the tests share: failing with a reason, an X desktop, the program's window on it, how many
# windows it shows, and the colour of that window's background read off its pixels (with
# SCREEN_GRAB in `screen_grab`).

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x-server.sh"
begin_private_session

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# An X server with a window manager and a session bus.
start_desktop() {
    start_x_server "$scratch" || fail "no X server"
    start_session_bus "$scratch" || fail "no session bus"
    start_window_manager "$scratch" || fail "the window manager did not start"
}

# Starts QUORVEL and sets `window` to the window it maps.
# Usage: start_quorvel QUORVEL
start_quorvel() {
    "$1" 2>>"$scratch/quorvel.log" &
    pids+=($!)
    local pid=$! _
    # xdotool's search gives up at the first window that goes away while it looks (an X error),
    # and programs make and drop windows as they start, so it looks again, for up to 20 s.
    for _ in $(seq 200); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Quorvel$' 2>/dev/null |
            head -n1) || true
        [[ -n $window ]] && return 0
        sleep 0.1
    done
    fail "no window titled Quorvel appeared"
}

background_of() {
    "$screen_grab" --pixel 1 1 "$1" 2>/dev/null
}

# Waits until the background of WINDOW (the program's window unless said) is COLOUR (#rrggbb).
# Usage: expect_background COLOUR [WINDOW]
expect_background() {
    local want=$1 of=${2:-$window}
    wait_for eval '[[ "$(background_of "$of")" == "$want" ]]' ||
        fail "background is $(background_of "$of"), not $want"
}

# How many windows the program shows: its main window, and its menus while they are open.
shown_windows() {
    xdotool search --onlyvisible --class quorvel 2>/dev/null | wc -l
}

# Waits until the program shows COUNT windows.
# Usage: expect_windows COUNT
expect_windows() {
    local count=$1
    wait_for eval '(($(shown_windows) == count))' ||
        fail "the program does not show $count windows"
}

# Sets `place[NAME]` to "LEFT TOP WIDTH HEIGHT" on the screen for each control of the design's
# table CONTROL_TABLE (positions in twips), with the window's client area at X,Y.
# Usage: place_controls CONTROL_TABLE X Y
declare -A place
place_controls() {
    local name left top w h
    while read -r name left top w h; do
        place[$name]="$(($2 + left / 15)) $(($3 + top / 15)) $((w / 15)) $((h / 15))"
    done < <(sed -n 's/^ *{"\([A-Za-z0-9]*\)", *[A-Za-z]*, *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\),.*/\1 \2 \3 \4 \5/p' \
        "$1")
}

# Runs the caller's `quorvel` --pick with ARGS as under XWayland, where only the portal can
# pick; sets `status`, `out` and `err`.
pick() {
    status=0
    WAYLAND_DISPLAY=wayland-absent QT_QPA_PLATFORM=xcb \
        "$quorvel" --pick "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    out=$(cat "$scratch/out")
    err=$(cat "$scratch/err")
}
