#!/usr/bin/env bash
# Runs the screen pick's X11 tests on a private X server with a window manager; the tests
# paint the root window, start their own session bus and portal, and drive the pointer.
# Usage: screen_pick_x11_test.sh TESTS [GTEST-ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh"

start_desktop
# An X11 session of its own, whatever session the tests were started from.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
QT_QPA_PLATFORM=xcb "$@"
