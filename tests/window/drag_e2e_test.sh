#!/usr/bin/env bash
# A colour dragged out of one window of the built program and dropped onto another, with real
# pointer events through the X server's drag and drop (XDND) between the two programs, checked
# on the second window's own pixels. A drag onto what is not a window of it changes nothing.
# Usage: drag_e2e_test.sh QUORVEL SCREEN_GRAB
set -euo pipefail

quorvel=$1
screen_grab=$2
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
start_desktop

start_quorvel "$quorvel"
source_window=$window
start_quorvel "$quorvel"
target_window=$window
xdotool windowmove --sync "$source_window" 0 0
xdotool windowmove --sync "$target_window" 300 0
target_background=$(background_of "$target_window")

xdotool windowactivate --sync "$source_window"
xdotool key --window "$source_window" Tab Tab Tab Tab ctrl+a BackSpace
xdotool type --window "$source_window" 4a90d9
xdotool key --window "$source_window" Return
expect_background '#4a90d9' "$source_window"

# From the source's background, in steps as a hand moves, to where the given xdotool mousemove
# arguments put the pointer.
drag_to() {
    local x
    xdotool mousemove --window "$source_window" 2 2 mousedown 1
    for x in 10 30 60 120 200; do
        xdotool mousemove --window "$source_window" "$x" 3
        sleep 0.05
    done
    xdotool mousemove "$@"
    sleep 0.1
    xdotool mousemove_relative 1 1
    sleep 0.2
    xdotool mouseup 1
}

# Onto the bare screen, which takes no drops: the other window keeps its colour.
drag_to 200 400
sleep 0.3
[[ "$(background_of "$target_window")" == "$target_background" ]] ||
    fail "a drop elsewhere changed the other window"

drag_to --window "$target_window" 2 2
expect_background '#4a90d9' "$target_window"
