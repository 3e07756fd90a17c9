#!/usr/bin/env bash
# quorvel --pick --copy under Sway (headless, pixman), as a key binding runs it, with clicks
# from the compositor's virtual pointer and keys from its virtual keyboard: the text read
# back by wl-paste in every type offered, a reader that stalls, a second copy taking over,
# wl-copy taking the selection, Escape, the way for a compositor without data-control, and the
# compositor closed under the serving process.
# Usage: sway_copy_test.sh QUORVEL SERVER VIRTUAL_POINTER OVERLAY_PROBE
set -euo pipefail

quorvel=$1 server=$(realpath "$2") virtual_pointer=$3 probe=$4
source "$(dirname "${BASH_SOURCE[0]}")/../window/e2e_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/sway-session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/clipboard_session.sh"
unset DISPLAY

start_session_bus "$scratch" || fail "no session bus"
start_sway "$scratch" '#102030' || fail "no compositor"
# The solid background gives way to a second colour on the output's right half: rows of 640
# pixels of each, tiled.
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null || true
unset 'pids[-1]'
{
    printf 'P6\n1280 1\n255\n'
    printf '\x10\x20\x30%.0s' {1..640}
    printf '\x44\x55\x66%.0s' {1..640}
} >"$scratch/halves.ppm"
swaybg --image "$scratch/halves.ppm" --mode tile 2>"$scratch/swaybg-halves.log" &
pids+=($!)
wait_for eval '[[ "$(pixel_at 1000 600)" == "#445566" ]]' ||
    fail "the halves never showed: $(cat "$scratch/swaybg-halves.log")"
keep_keyboard || fail "no virtual keyboard"
start_virtual_pointer "$virtual_pointer" || fail "no virtual pointer"

paste() {
    timeout 5 wl-paste --no-newline "$@"
}
# Starts a copy with ARGS once the pointer waits in a corner, and waits for its overlay: the
# magnifier's frame beside the pointer.
start_pick_copy() {
    local left top _
    point move 1279 719
    start_copy "$@"
    read -r left top _ <<<"$("$probe" rect 1280 720 1 1279 719 10)"
    wait_long eval '[[ "$(pixel_at "$left" "$top")" == "#969696" ]]' ||
        fail "no overlay showed: $(cat "$scratch/err")"
}

# A click copies the pixel's text in the format asked for; a second copy takes over from the
# first, whose process ends.
while read -r x y format expected; do
    [[ $format == - ]] && format=""
    start_pick_copy ${format:+--format "$format"}
    point move "$x" "$y"
    point click left
    finish_copy
    [[ $copy_status == 0 && $copied == "$expected" ]] ||
        fail "a click at $x,$y ${format:+in $format}: status $copy_status, printed '$copied' $(cat "$scratch/err")"
    [[ $(paste) == "$expected" ]] || fail "wl-paste read '$(paste)', not $expected"
    expect_servers 1 "$WAYLAND_DISPLAY" "after a copy"
done <<'CASES'
100 100 - #102030
1000 600 rgb rgb(68, 85, 102)
CASES
sleep 1
[[ $(paste) == "rgb(68, 85, 102)" ]] || fail "a second later wl-paste read '$(paste)'"

# Each type offered, and what it reads: application/x-color as for a drag.
[[ $(paste --list-types | sort | tr '\n' ' ') == "STRING TEXT UTF8_STRING application/x-color text/plain text/plain;charset=utf-8 " ]] ||
    fail "the types offered: $(paste --list-types | tr '\n' ' ')"
while read -r type expected; do
    got=$(paste --type "$type" | od -An -v -tx1 | tr -d ' \n') || fail "$type: wl-paste failed"
    [[ $got == "$expected" ]] || fail "$type: read $got, not $expected"
done <<'TYPES'
text/plain;charset=utf-8 7267622836382c2038352c2031303229
STRING                   7267622836382c2038352c2031303229
application/x-color      444455556666ffff
TYPES

# A reader that stopped before reading holds up no other reader.
wl-paste >/dev/null &
stalled=$!
pids+=($stalled)
kill -STOP "$stalled"
[[ $(paste) == "rgb(68, 85, 102)" ]] || fail "with a reader stalled, another read '$(paste)'"
kill -CONT "$stalled"

# wl-copy taking the selection ends the serving process; a cancelled pick then leaves its text.
wl-copy --foreground "another text" 2>/dev/null &
pids+=($!)
expect_servers 0 "$WAYLAND_DISPLAY" "after wl-copy copied"
[[ $(paste) == "another text" ]] || fail "wl-copy's text is not on the clipboard"
start_pick_copy
wtype -k Escape
finish_copy
[[ $copy_status == 1 && -z $copied && $(paste) == "another text" ]] ||
    fail "Escape: status $copy_status, printed '$copied', wl-paste read '$(paste)'"
expect_servers 0 "$WAYLAND_DISPLAY" "after Escape"

# Where the compositor offers no data-control (GNOME), a window of the serving process's own
# takes the focus for a moment to set the selection. Sway offers both: that way is asked for
# directly here. The text is there, the window gone, and wl-copy takes over from it.
"$server" 4A90D9 '#4A90D9' wayland-focus "$WAYLAND_DISPLAY" 3>"$scratch/report" &
pids+=($!)
wait_for grep -q . "$scratch/report" || fail "the focused way never reported"
[[ $(cat "$scratch/report") == ok ]] || fail "the focused way: $(cat "$scratch/report")"
[[ $(paste) == "#4A90D9" ]] || fail "the focused way: wl-paste read '$(paste)'"
[[ -z $(window_geometry io.quorvel.Quorvel 2>/dev/null) ]] || fail "the focused way left its window"
wl-copy --foreground "a third text" 2>/dev/null &
pids+=($!)
expect_servers 0 "$WAYLAND_DISPLAY" "after wl-copy took over from the focused way"

# The compositor closed under the serving process ends it.
start_pick_copy
point move 100 100
point click left
finish_copy
expect_servers 1 "$WAYLAND_DISPLAY" "before the compositor closed"
kill "$sway_pid"
expect_servers 0 "$WAYLAND_DISPLAY" "after the compositor closed"
