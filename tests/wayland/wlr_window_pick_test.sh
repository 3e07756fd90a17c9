#!/usr/bin/env bash
# The window's pick under Sway (headless, pixman), through its menu entry and Ctrl+P, with the
# compositor's virtual pointer and keyboard: the colour picked shows in the window, and the
# keyboard is the window's again once the pick is over, on the control that had it, so that the
# next key moves a slider. A cancelled pick leaves the colour as it was.
# Usage: wlr_window_pick_test.sh QUORVEL VIRTUAL_POINTER OVERLAY_PROBE
set -euo pipefail

quorvel=$1 virtual_pointer=$2 probe=$3
source "$(dirname "${BASH_SOURCE[0]}")/../window/e2e_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/sway-session.sh"
unset DISPLAY
start_session_bus "$scratch" || fail "no session bus"
start_sway "$scratch" '#336699' || fail "no compositor"
keep_keyboard || fail "no virtual keyboard"
start_virtual_pointer "$virtual_pointer" || fail "no virtual pointer"
# The pointer waits in a corner, away from the window; a pick's magnifier starts beside it.
point move 1279 719

"$quorvel" 2>"$scratch/quorvel.log" &
pids+=($!)
geometry=$(wait_for_window io.quorvel.Quorvel) || fail "no window of Quorvel appeared"
read -r x y _ <<<"$geometry"
window_background() {
    pixel_at $((x + 1)) $((y + 1))
}
wait_for eval '[[ "$(window_background)" == "#000000" ]]' || fail "the window never showed black"

# Waits until a pick's overlay shows its magnifier beside the parked pointer.
expect_overlay() {
    local left top _
    read -r left top _ <<<"$("$probe" rect 1280 720 1 1279 719 10)"
    wait_long eval '[[ "$(pixel_at "$left" "$top")" == "#969696" ]]' ||
        fail "$1 showed no overlay: $(cat "$scratch/quorvel.log")"
}

# Each step: the keys that start the pick (after Tab has put the focus on the blue slider),
# how it ends, the colour it leaves, and a key for the slider with the colour it makes.
steps=(
    "ctrl+p   | click 900 500 | #336699 | End  | #3366ff"
    "Menu Up Return | key Escape | #3366ff | Home | #336600"
    "Menu Up Return | click 1000 100 | #336699 | Prior | #33669e"
    "ctrl+p   | click right   | #33669e | Down | #33669d"
)
wtype -k Tab
for step in "${steps[@]}"; do
    IFS='|' read -r start end picked key after <<<"$step"
    read -r -a start <<<"$start"
    read -r -a end <<<"$end"
    picked=${picked// /} key=${key// /} after=${after// /}
    args=()
    for k in "${start[@]}"; do
        if [[ "$k" == ctrl+* ]]; then
            args+=(-M ctrl -k "${k#ctrl+}" -m ctrl)
        else
            args+=(-k "$k")
        fi
    done
    wtype "${args[@]}"
    expect_overlay "${start[*]}"
    if [[ "${end[0]}" == key ]]; then
        wtype -k "${end[1]}"
    elif [[ "${end[1]}" == right ]]; then
        point click right
    else
        point move "${end[1]}" "${end[2]}"
        point click left
    fi
    wait_for eval '[[ "$(window_background)" == "$picked" ]]' ||
        fail "${start[*]}, ${end[*]}: the window shows $(window_background), not $picked"
    point move 1279 719
    wtype -k "$key"
    wait_for eval '[[ "$(window_background)" == "$after" ]]' ||
        fail "${start[*]}, ${end[*]}, then $key: the window shows $(window_background)," \
            "not $after: the keyboard did not come back to the slider"
done
kill -0 "${pids[-1]}" 2>/dev/null || fail "the program ended: $(cat "$scratch/quorvel.log")"
