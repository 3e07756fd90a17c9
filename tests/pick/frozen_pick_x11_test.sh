#!/usr/bin/env bash
# Runs the frozen-screen pick's tests on X: one screen as it is and at a scale factor, then two
# monitors of different sizes side by side at factors of their own.
# Usage: frozen_pick_x11_test.sh TESTS
set -euo pipefail
tests=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x-server.sh"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb
status=0

# Usage: run_at FACTORS   (a value of QT_SCREEN_SCALE_FACTORS; a failure is kept in `status`)
run_at() {
    echo "== QT_SCREEN_SCALE_FACTORS=$1"
    QT_SCREEN_SCALE_FACTORS=$1 "$tests" || status=1
}

(
    begin_private_session
    start_x_server "$scratch"
    start_session_bus "$scratch"
    run_at 1
    run_at 1.5
    exit $status
) || status=1

(
    begin_private_session
    start_x_server_with_monitors "$scratch" 640x480 800x600 || {
        cat "$scratch/xorg.log" >&2
        exit 1
    }
    start_session_bus "$scratch"
    for factors in "DUMMY0=1;DUMMY1=2" "DUMMY0=1.25;DUMMY1=1.5"; do
        run_at "$factors"
    done
    exit $status
) || status=1
exit $status
