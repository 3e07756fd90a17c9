#!/usr/bin/env bash
# The built program's menu under a real X server: a colour copied through the menu is read
# back from the CLIPBOARD selection by another program, and a colour that another program puts
# there is pasted through the menu and shows on the window's own pixels.
# Usage: clipboard_e2e_test.sh QUORVEL SCREEN_GRAB
set -euo pipefail

quorvel=$1
screen_grab=$2
scratch=$(mktemp -d)
pids=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x-server.sh"
trap 'stop_started_processes; rm -rf --one-file-system "$scratch"' EXIT
start_x_server "$scratch" || fail "no X server"
start_session_bus "$scratch" || fail "no session bus"
export XDG_RUNTIME_DIR="$scratch"

start_window_manager "$scratch"

"$quorvel" 2>"$scratch/quorvel.log" &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvel$' | head -n1) ||
    fail "no window titled Quorvel appeared"
xdotool windowactivate --sync "$window"

expect_background() {
    local want=$1 got
    for _ in $(seq 40); do
        got=$("$screen_grab" --pixel 1 1 "$window" 2>/dev/null)
        [[ "$got" == "$want" ]] && return 0
        sleep 0.05
    done
    fail "background is $got, not $want"
}

# Waits until the program shows `count` windows: the main window, and its menu when open.
expect_windows() {
    local count=$1
    for _ in $(seq 40); do
        (($(xdotool search --onlyvisible --class quorvel 2>/dev/null | wc -l) == count)) &&
            return 0
        sleep 0.05
    done
    fail "the program does not show $count windows"
}

# Opens the window's menu with a right click on the background and picks entry N (from 1).
choose_from_menu() {
    local entry=$1
    # A right click within a few tenths of a second of the last menu closing can meet the
    # window manager still handing the focus back, and the new menu closes at once; a person's
    # pause lets it settle.
    sleep 0.5
    xdotool click 3
    expect_windows 2
    for _ in $(seq "$entry"); do xdotool key Down; done
    xdotool key Return
    expect_windows 1
}

expect_clipboard() {
    local want=$1 got
    for _ in $(seq 40); do
        got=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
        [[ "$got" == "$want" ]] && return 0
        sleep 0.05
    done
    fail "the clipboard holds '$got', not '$want'"
}

# The pointer rests on the window's background, where no control is.
xdotool mousemove --window "$window" 2 2

# Focus starts on the colour button; the code field is four Tabs on.
xdotool key --window "$window" Tab Tab Tab Tab ctrl+a BackSpace
xdotool type --window "$window" 4a90d9
xdotool key --window "$window" Return
expect_background '#4a90d9'

# The entries: the decimal value, the code, #RRGGBB, rgb(), then paste.
choose_from_menu 1
expect_clipboard 14258250
choose_from_menu 3
expect_clipboard '#4A90D9'
choose_from_menu 4
expect_clipboard 'rgb(74, 144, 217)'

# Another program owns the clipboard now; the menu pastes what it holds.
printf ' rgb(1, 2, 3)\n' | xclip -quiet -i -selection clipboard 2>/dev/null &
pids+=($!)
for _ in $(seq 40); do
    [[ "$(xclip -o -selection clipboard 2>/dev/null)" == ' rgb(1, 2, 3)' ]] && break
    sleep 0.05
done
choose_from_menu 5
expect_background '#010203'

# The Menu key opens the same menu from the focused button: its second entry is the code.
xdotool key --window "$window" shift+Tab shift+Tab shift+Tab shift+Tab
xdotool key Menu
expect_windows 2
xdotool key Down Down Return
expect_windows 1
expect_clipboard '010203'
