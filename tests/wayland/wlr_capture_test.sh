#!/usr/bin/env bash
# Runs the screencopy tests of WLR_CAPTURE_TESTS under Sway (headless, pixman) with a solid
# background, the window of QUORVEL on the first output, and a second output at scale 2 to its
# right; grim's copy of each output is what the tests compare theirs with, and every object
# they make on the compositor they destroy. The last test ends the compositor.
# Usage: wlr_capture_test.sh WLR_CAPTURE_TESTS QUORVEL
set -euo pipefail

tests=$1
quorvel=$2
source "$(dirname "${BASH_SOURCE[0]}")/../window/e2e_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/sway-session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wayland_objects.sh"
unset DISPLAY

start_session_bus "$scratch" || fail "no session bus"
start_sway "$scratch" '#336699' || fail "no compositor"
"$quorvel" 2>"$scratch/quorvel.log" &
pids+=($!)
geometry=$(wait_for_window io.quorvel.Quorvel) || fail "no window of Quorvel appeared"
read -r x y width height <<<"$geometry"
wait_for eval '[[ "$(pixel_at $((x + 1)) $((y + 1)))" == "#000000" ]]' ||
    fail "the window never showed black"

second=$(add_output 640x480 2 1280 0) || fail "no second output"
[[ "$second" == HEADLESS-2 ]] || fail "the second output is called $second"
[[ "$(window_geometry io.quorvel.Quorvel)" == "$x $y $width $height" ]] ||
    fail "the window moved: $(window_geometry io.quorvel.Quorvel)"

mkdir "$scratch/grim"
for output in HEADLESS-1 HEADLESS-2; do
    grim -o "$output" -t ppm "$scratch/grim/$output.ppm" || fail "grim could not copy $output"
done
REFERENCE_DIR="$scratch/grim" KNOWN_WINDOW="$x $y $width $height" WAYLAND_DEBUG=client \
    "$tests" --gtest_filter='SwayCaptureTest.*' 2>"$scratch/requests.log" ||
    fail "$(grep -v -- '->\|<-' "$scratch/requests.log")"

# Every object the tests made on the compositor, they destroyed.
expect_every_object_destroyed "$scratch/requests.log" zwlr_screencopy_frame_v1

# Then the tests that change the outputs, and last the one that ends the compositor.
SWAY_PID=$sway_pid "$tests" --gtest_filter='SwayLayoutChangeTest.*:SwayLostTest.*'
