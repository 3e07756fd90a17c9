#!/usr/bin/env bash
# Picks through Sway's own protocols by the program running on X (as under XWayland: the xcb
# platform, WAYLAND_DISPLAY naming Sway), and what ends them other than the user: an output
# added during a pick, a compositor that does not answer, and the compositor gone during a
# pick, after which quorvel --pick says so and exits 1 while the window keeps running.
# Usage: wlr_pick_faults_test.sh QUORVEL OVERLAY_PROBE SCREEN_GRAB
set -euo pipefail

quorvel=$1 probe=$2 screen_grab=$3
source "$(dirname "${BASH_SOURCE[0]}")/../window/e2e_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/sway-session.sh"
start_desktop
start_sway "$scratch" '#336699' || fail "no compositor"

keep_keyboard || fail "no virtual keyboard"
export QT_QPA_PLATFORM=xcb

# Waits until an overlay shows the magnifier where it stands first with no pointer on the
# seat: beside the middle of the first output (the pixel left of and above it, of an even size).
expect_overlay() {
    local left top _
    read -r left top _ <<<"$("$probe" rect 1280 720 1 639 359 10)"
    wait_long eval '[[ "$(pixel_at "$left" "$top")" == "#969696" ]]' ||
        fail "no overlay showed: $(cat "$scratch/err")"
}

# Starts quorvel --pick --format hex and waits until its overlay shows.
start_pick() {
    "$quorvel" --pick --format hex >"$scratch/out" 2>"$scratch/err" &
    picker=$!
    pids+=($picker)
    expect_overlay
}

# Waits for the pick to end and checks that it printed nothing, exited 1 and said REASON.
expect_failure() {
    local status=0
    wait "$picker" || status=$?
    # One line, among those of the libwayland log if there is one.
    [[ $status == 1 && ! -s "$scratch/out" &&
        "$(grep -v '^\[' "$scratch/err")" == "quorvel: no colour picked: $1" ]] ||
        fail "status $status, printed '$(cat "$scratch/out")', said '$(grep -v '^\[' "$scratch/err")'," \
            "not '$1'"
}

# The pick point starts in the middle of the first output: Space takes the pixel there.
start_pick
wtype -k space
status=0
wait "$picker" || status=$?
[[ $status == 0 && "$(cat "$scratch/out")" == "#336699" ]] ||
    fail "a pick from X: status $status, printed '$(cat "$scratch/out")' $(cat "$scratch/err")"

start_pick
swaymsg create_output >/dev/null || fail "no output added"
expect_failure "the screens changed during the pick"

# A compositor that takes no more calls: the pick gives up on it rather than wait for ever.
kill -STOP "$sway_pid"
status=0
timeout 30 "$quorvel" --pick >"$scratch/out" 2>"$scratch/err" || status=$?
kill -CONT "$sway_pid"
[[ $status == 1 && ! -s "$scratch/out" && "$(cat "$scratch/err")" == "quorvel: no colour picked: "* ]] ||
    fail "a stopped compositor: status $status, said '$(cat "$scratch/err")'"

# The window's pick and quorvel --pick at once, and the compositor gone under both. The
# overlays look alike: the log of libwayland says when the second has drawn.
start_quorvel "$quorvel"
expect_background '#000000'
xdotool windowactivate --sync "$window" key ctrl+p
expect_overlay
WAYLAND_DEBUG=client "$quorvel" --pick >"$scratch/out" 2>"$scratch/err" &
picker=$!
pids+=($picker)
wait_long grep -q -- '-> wl_surface@[0-9]*\.attach' "$scratch/err" ||
    fail "the second pick drew nothing: $(grep -v '^\[' "$scratch/err")"
kill "$sway_pid"
wait "$sway_pid" 2>/dev/null || true
expect_failure "the compositor closed the connection during the pick"
# The window is still there, and takes keys: Tab to the blue slider, End to 255.
xdotool windowactivate --sync "$window" key Tab End
expect_background '#0000ff'
