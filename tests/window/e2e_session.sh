# Sourced by the end-to-end tests: a private session begun (see scripts/x-server.sh) with a
# state folder of its own, and what the tests share: failing with a reason, an X desktop, the
# program's window on it, and the colour of that window's background read off its pixels (with
# SCREEN_GRAB in `screen_grab`).

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x-server.sh"
begin_private_session
# The programs under test keep their recent colours in the scratch folder, not the user's.
export XDG_STATE_HOME="$scratch/state"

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
    window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$!" --name '^Quorvel$' |
        head -n1) || fail "no window titled Quorvel appeared"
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
