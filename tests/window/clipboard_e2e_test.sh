#!/usr/bin/env bash
# The built program's menu under a real X server: a colour copied through the menu is read
# back from the CLIPBOARD selection by another program, and a colour that another program puts
# there is pasted through the menu and shows on the window's own pixels.
# Usage: clipboard_e2e_test.sh QUORVEL SCREEN_GRAB
set -euo pipefail

quorvel=$1
screen_grab=$2
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
start_desktop
start_quorvel "$quorvel"
xdotool windowactivate --sync "$window"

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

clipboard() {
    timeout 2 xclip -o -selection clipboard 2>/dev/null || true
}

expect_clipboard() {
    local want=$1
    wait_for eval '[[ "$(clipboard)" == "$want" ]]' ||
        fail "the clipboard holds '$(clipboard)', not '$want'"
}

# The pointer rests on the window's background, where no control is.
xdotool mousemove --window "$window" 2 2

# Focus starts on the colour button; the code field is four Tabs on.
xdotool key --window "$window" Tab Tab Tab Tab ctrl+a BackSpace
xdotool type --window "$window" 4a90d9
xdotool key --window "$window" Return
expect_background '#4a90d9'

# The entries: the decimal value, the code, #RRGGBB, rgb(), hsl(), oklch(), the submenu
# 書式の選択, then paste.
choose_from_menu 1
expect_clipboard 14258250
choose_from_menu 3
expect_clipboard '#4A90D9'
choose_from_menu 4
expect_clipboard 'rgb(74, 144, 217)'
choose_from_menu 5
expect_clipboard 'hsl(211, 65%, 57%)'

# Another program owns the clipboard now; the menu pastes what it holds.
printf ' rgb(1, 2, 3)\n' | xclip -quiet -i -selection clipboard 2>/dev/null &
pids+=($!)
expect_clipboard ' rgb(1, 2, 3)'
choose_from_menu 8
expect_background '#010203'

# The Menu key opens the same menu from the focused button: its second entry is the code.
xdotool key --window "$window" shift+Tab shift+Tab shift+Tab shift+Tab
xdotool key Menu
expect_windows 2
xdotool key Down Down Return
expect_windows 1
expect_clipboard '010203'
