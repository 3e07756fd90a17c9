#!/usr/bin/env bash
# The recent colours between runs of the built program, under a real X server: a colour
# pasted from another program, the window closed, the program started again, and that colour
# chosen from 最近の色 in the window's menu, checked on the window's own pixels.
# Usage: recent_colours_e2e_test.sh QUORVEL SCREEN_GRAB
set -euo pipefail

quorvel=$1
screen_grab=$2
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
start_desktop

# Starts the program, gives its window the focus and rests the pointer on its background.
start_and_focus() {
    start_quorvel "$quorvel"
    quorvel_pid=${pids[-1]}
    xdotool windowactivate --sync "$window"
    xdotool mousemove --window "$window" 2 2
}

# Another program owns the clipboard and offers a colour.
printf '#c0ffee' | xclip -quiet -i -selection clipboard 2>/dev/null &
pids+=($!)
wait_for eval '[[ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" == "#c0ffee" ]]' ||
    fail "xclip did not take the clipboard"

start_and_focus
# Focus starts on the colour button, where Ctrl+V pastes.
xdotool key --window "$window" ctrl+v
expect_background '#c0ffee'
[[ $(cat "$XDG_STATE_HOME/quorvel/recent-colours") == "#C0FFEE" ]] ||
    fail "the file holds '$(cat "$XDG_STATE_HOME/quorvel/recent-colours")'"

# Closed as the user closes it: Alt+F4 to the window manager, which asks the window to close.
xdotool key alt+F4
wait_for eval '! kill -0 "$quorvel_pid" 2>/dev/null' || fail "the window did not close"
wait "$quorvel_pid" || fail "the program ended with status $?"

# Another colour on the clipboard, so that a paste could not pass for the recent colour.
printf '#102030' | xclip -quiet -i -selection clipboard 2>/dev/null &
pids+=($!)
start_and_focus

# The menu's last entries are 最近の色, then the pick from the screen: Up from no entry reaches
# the pick, Up again the submenu, and Right opens it on its first, newest colour.
sleep 0.5
xdotool click 3
expect_windows 2
xdotool key Up Up Right
expect_windows 3
xdotool key Return
expect_windows 1
expect_background '#c0ffee'
