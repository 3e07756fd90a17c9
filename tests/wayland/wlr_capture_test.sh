#!/usr/bin/env bash
# Runs the screencopy tests of WLR_CAPTURE_TESTS under Sway (headless, pixman) with a solid
# background, the window of QUORVEL on the first output, and a second output at scale 2 to its
# right; grim's copy of each output is what the tests compare theirs with.
# Usage: wlr_capture_test.sh WLR_CAPTURE_TESTS QUORVEL
set -euo pipefail

tests=$1
quorvel=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x-server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/sway-session.sh"
begin_private_session
export XDG_STATE_HOME="$scratch/state"
unset DISPLAY

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_session_bus "$scratch" || fail "no session bus"
start_sway "$scratch" '#336699' || fail "no compositor"
"$quorvel" 2>"$scratch/quorvel.log" &
pids+=($!)
wait_for window_geometry io.quorvel.Quorvel >/dev/null || fail "no window of Quorvel appeared"
read -r x y width height <<<"$(window_geometry io.quorvel.Quorvel)"
wait_for eval '[[ "$(pixel_at $((x + 1)) $((y + 1)))" == "#000000" ]]' ||
    fail "the window never showed black"

swaymsg create_output >/dev/null || fail "no second output"
swaymsg output HEADLESS-2 resolution 640x480 position 1280 0 scale 2 >/dev/null ||
    fail "the second output could not be set up"
wait_for eval '[[ "$(pixel_at 1281 1)" == "#336699" ]]' || fail "the second output shows nothing"
[[ "$(window_geometry io.quorvel.Quorvel)" == "$x $y $width $height" ]] ||
    fail "the window moved: $(window_geometry io.quorvel.Quorvel)"

mkdir "$scratch/grim"
for output in HEADLESS-1 HEADLESS-2; do
    grim -o "$output" -t ppm "$scratch/grim/$output.ppm" || fail "grim could not copy $output"
done
REFERENCE_DIR="$scratch/grim" KNOWN_WINDOW="$x $y $width $height" \
    "$tests" --gtest_filter='SwayCaptureTest.*'
