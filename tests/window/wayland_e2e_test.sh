#!/usr/bin/env bash
# The built program as a native Wayland client of weston's headless compositor (pixman
# renderer), with no X display to fall back on. The client's side of the protocol, logged by
# libwayland (WAYLAND_DEBUG=client), shows what it asked of the compositor: its fixed size, its
# title, its app id, and a buffer attached and committed to its surface, which maps it.
# Usage: wayland_e2e_test.sh QUORVEL
set -euo pipefail

quorvel=$1
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
unset DISPLAY
start_session_bus "$scratch" || fail "no session bus"

# The kiosk shell and no input method, so that weston starts no helper programs of its own.
printf '[core]\nshell=kiosk-shell.so\n\n[input-method]\npath=\n' >"$scratch/weston.ini"
weston --config="$scratch/weston.ini" --backend=headless-backend.so --use-pixman \
    --socket=quorvel-test --idle-time=0 >"$scratch/weston.log" 2>&1 &
pids+=($!)
wait_for test -S "$scratch/quorvel-test" || fail "weston did not start: $(cat "$scratch/weston.log")"

WAYLAND_DISPLAY=quorvel-test WAYLAND_DEBUG=client "$quorvel" 2>"$scratch/client.log" &
pids+=($!)

expect_request() {
    wait_for grep -qE -- "$1" "$scratch/client.log" || fail "the client never sent $1"
}
expect_request '-> xdg_toplevel@[0-9]+\.set_min_size\(123, 195\)'
expect_request '-> xdg_toplevel@[0-9]+\.set_max_size\(123, 195\)'
expect_request '-> xdg_toplevel@[0-9]+\.set_title\("Quorvel"\)'
expect_request '-> xdg_toplevel@[0-9]+\.set_app_id\("io\.quorvel\.Quorvel"\)'
expect_request '-> wl_surface@[0-9]+\.attach\(wl_buffer@[0-9]+'
expect_request '-> wl_surface@[0-9]+\.commit\(\)'
kill -0 "${pids[-1]}" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$scratch/client.log")"
