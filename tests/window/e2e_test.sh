#!/usr/bin/env bash
# The built program in a real X server with a window manager: the window it maps, its size
# hints, and real key events that change the colour, checked on the window's own pixels.
# Usage: e2e_test.sh QUORVEL SCREEN_GRAB
set -euo pipefail

quorvel=$1
screen_grab=$2
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
start_desktop
start_quorvel "$quorvel"

geometry=$(xwininfo -id "$window")
grep -q 'Width: 123$' <<<"$geometry" || fail "client area is not 123 wide: $geometry"
grep -q 'Height: 195$' <<<"$geometry" || fail "client area is not 195 high: $geometry"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 123 by 195' <<<"$hints" || fail "no minimum size hint: $hints"
grep -q 'maximum size: 123 by 195' <<<"$hints" || fail "no maximum size hint: $hints"

# _MOTIF_WM_HINTS: flags, functions, decorations, ... A window that may not be maximised
# leaves out the maximise function (0x10) and the maximise button (0x40).
read -r functions decorations < <(xprop -id "$window" _MOTIF_WM_HINTS |
    sed -n 's/.*= *[^,]*, *\([^,]*\), *\([^,]*\),.*/\1 \2/p')
[[ -n "$functions" ]] || fail "no _MOTIF_WM_HINTS"
((functions & 0x10 || functions & 0x1)) && fail "the window manager may maximise it: $functions"
((decorations & 0x40 || decorations & 0x1)) && fail "it has a maximise button: $decorations"
xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE &&
    fail "the window manager offers to maximise it"

xdotool windowactivate --sync "$window"
# Focus starts on the colour button; Tab reaches the blue slider first.
xdotool key --window "$window" Tab End
expect_background '#0000ff'
xdotool key --window "$window" Tab Tab Page_Up Page_Up
expect_background '#0a00ff'
xdotool key --window "$window" Tab ctrl+a BackSpace
xdotool type --window "$window" 3366cc
xdotool key --window "$window" Return
expect_background '#3366cc'
