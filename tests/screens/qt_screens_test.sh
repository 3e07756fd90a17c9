#!/usr/bin/env bash
# Runs qt_screens_tests on an X server with two monitors of different sizes side by side, once
# for each setting of their scale factors in the table below, and on a single screen at 1.5.
# Usage: qt_screens_test.sh QT_SCREENS_TESTS
set -euo pipefail
tests=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x-server.sh"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
export QT_QPA_PLATFORM=xcb
status=0

# Runs the tests at FACTORS (a value of QT_SCREEN_SCALE_FACTORS); a failure is kept in `status`.
# Usage: run_at FACTORS
run_at() {
    echo "== QT_SCREEN_SCALE_FACTORS=$1 on $(xrandr --listmonitors | tail -n +2 | awk '{print $2, $3}' | paste -sd' ')"
    QT_SCREEN_SCALE_FACTORS=$1 "$tests" || status=1
}

(
    begin_private_session
    start_x_server_with_monitors "$scratch" 640x480 800x600 || {
        cat "$scratch/xorg.log" >&2
        exit 1
    }
    # By name, then by position (the server's order: the primary first). 640 / 1.5 rounds up;
    # 800 / 1.5 rounds down.
    for factors in "DUMMY0=1;DUMMY1=1" "DUMMY0=1;DUMMY1=2" "DUMMY0=2;DUMMY1=1" \
        "DUMMY0=1.5;DUMMY1=1.25" "DUMMY0=1.25;DUMMY1=1.5" "2;1.5"; do
        run_at "$factors"
    done
    exit $status
) || status=1

(
    begin_private_session
    start_x_server "$scratch"
    run_at 1.5
    exit $status
) || status=1
exit $status
