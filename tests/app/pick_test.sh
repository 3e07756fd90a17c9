#!/usr/bin/env bash
# quorvel --pick, as a script or a key binding runs it: on a private X server and session bus,
# first as under XWayland, through the fake desktop portal (each format; a cancelled pick),
# then on X11 by the program's own frozen screen (a real click on the root window; Escape,
# after which nothing is grabbed; the keyboard alone), and a screen it cannot capture.
# Usage: pick_test.sh QUORVEL FAKE_PORTAL GRAB_PROBE ROOT_PATTERN
set -euo pipefail

quorvel=$1 fake_portal=$2 grab_probe=$3 root_pattern=$4
source "$(dirname "${BASH_SOURCE[0]}")/../window/e2e_session.sh"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
start_x_server "$scratch" || fail "no X server"
start_session_bus "$scratch" || fail "no session bus"

# Usage: start_portal FAKE-PORTAL-ARGS...   (sets `portal` to its pid)
start_portal() {
    "$fake_portal" "$@" >"$scratch/portal.out" 2>>"$scratch/portal.log" &
    portal=$!
    pids+=($portal)
    wait_for grep -q ready "$scratch/portal.out" || fail "the fake portal did not start"
}
stop_portal() {
    kill "$portal"
    wait "$portal" 2>/dev/null || true
}

# 74/255, 144/255 and 217/255: the portal's fractions for 4A90D9.
start_portal --answer colour --colour 0.2901960784313726,0.5647058823529412,0.8509803921568627
while read -r format expected; do
    [[ $format == - ]] && format=""  # none: the default
    pick ${format:+--format "$format"}
    [[ $status == 0 && $out == "$expected" ]] ||
        fail "--pick ${format:+--format $format}: status $status, printed '$out' $err"
    [[ $(wc -l <"$scratch/out") == 1 ]] || fail "--format $format printed more than one line"
done <<'FORMATS'
- #4A90D9
decimal 14258250
code 4A90D9
hex #4A90D9
rgb rgb(74, 144, 217)
FORMATS
stop_portal

# Each colour printed is added to the recent colours, as a pick in the window adds it; one
# picked again stays once. (The state folder is the session's own: see scripts/x-server.sh.)
recent_colours() {
    tr '\n' ' ' <"$XDG_STATE_HOME/quorvel/recent-colours" 2>/dev/null || true
}
[[ $(recent_colours) == "#4A90D9 " ]] || fail "the recent colours after the picks: '$(recent_colours)'"

start_portal --answer cancelled
pick --format code
[[ $status == 1 && -z $out && $(wc -l <"$scratch/err") == 1 && $err == "quorvel: no colour picked: "* ]] ||
    fail "a cancelled pick: status $status, printed '$out', said '$err'"
stop_portal

# On X11 the program freezes the screen and holds the pointer and the keyboard itself.
xsetroot -solid '#3c8250'
pick_by_grab() {
    "$quorvel" --pick "$@" >"$scratch/out" 2>"$scratch/err" &
    picker=$!
    # The probe is refused while the pick holds its grabs.
    wait_for eval '! "$grab_probe" >/dev/null' || fail "--pick never grabbed the pointer"
}
pick_by_grab --format hex
xdotool mousemove 320 240 click 1
status=0
wait "$picker" || status=$?
[[ $status == 0 && $(cat "$scratch/out") == "#3C8250" ]] ||
    fail "a click on the root: status $status, printed '$(cat "$scratch/out")' $(cat "$scratch/err")"
[[ $(recent_colours) == "#3C8250 #4A90D9 " ]] ||
    fail "the recent colours after a click on the root: '$(recent_colours)'"

pick_by_grab
xdotool key Escape
status=0
wait "$picker" || status=$?
[[ $status == 1 && ! -s $scratch/out ]] || fail "Escape: status $status, printed '$(cat "$scratch/out")'"
[[ $(recent_colours) == "#3C8250 #4A90D9 " ]] || fail "Escape added to the recent colours"
"$grab_probe" >/dev/null || fail "something is still grabbed after Escape"

# The keyboard alone, on a root whose every device pixel says where it is (red and green its x
# and y, blue their high bits): two steps right and one down from the pointer, then Enter.
"$root_pattern" 0,0,640x480=coordinates || fail "the root could not be painted"
xdotool mousemove 300 200
pick_by_grab --format rgb
xdotool key Right Right Down Return
status=0
wait "$picker" || status=$?
x=302 y=201
expected="rgb($((x & 255)), $((y & 255)), $(((x >> 8 & 15) << 4 | (y >> 8 & 15))))"
[[ $status == 0 && $(cat "$scratch/out") == "$expected" ]] ||
    fail "the keyboard alone: status $status, printed '$(cat "$scratch/out")', not $expected"
"$grab_probe" >/dev/null || fail "something is still grabbed after Enter"

# A screen whose pixels cannot be captured (16 bits a pixel): one line, status 1, no grab.
Xvfb -displayfd 3 -screen 0 320x240x16 -nolisten tcp -noreset 3>"$scratch/display16" \
    2>"$scratch/xvfb16.log" &
pids+=($!)
wait_for test -s "$scratch/display16" || fail "no 16-bit X server"
DISPLAY=":$(head -n1 "$scratch/display16")"
status=0
"$quorvel" --pick >"$scratch/out" 2>"$scratch/err" || status=$?
[[ $status == 1 && ! -s $scratch/out && $(wc -l <"$scratch/err") == 1 &&
    $(cat "$scratch/err") == "quorvel: no colour picked: the screen could not be captured" ]] ||
    fail "a screen that cannot be captured: status $status, said '$(cat "$scratch/err")'"
"$grab_probe" >/dev/null || fail "something is still grabbed after a failed capture"
