#!/usr/bin/env bash
# quorvel --pick --copy on X11, as a key binding runs it, on one private X server: real clicks
# on a root whose every pixel says where it is, the text read back by xclip in every type
# offered, a refusal for any other, readers that stall, another program copying, Escape, ten
# copies in a row, a copy with no display to hold it, two copies raced, events forged by
# another client, a clipboard manager that keeps the text, and the display killed under the
# serving process.
# Usage: x11_copy_test.sh QUORVEL SERVER FAKE_PORTAL GRAB_PROBE ROOT_PATTERN CLIPBOARD_MANAGER
#        FORGED_EVENT
set -euo pipefail

quorvel=$1 server=$(realpath "$2") fake_portal=$3 grab_probe=$4 root_pattern=$5 manager=$6
forged_event=$7
source "$(dirname "${BASH_SOURCE[0]}")/../window/e2e_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/clipboard_session.sh"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
start_x_server "$scratch" || fail "no X server"
start_session_bus "$scratch" || fail "no session bus"
"$root_pattern" 0,0,640x480=coordinates || fail "the root could not be painted"

clipboard() {
    timeout 5 xclip -o -selection clipboard "$@"
}
# Starts a copy and clicks X,Y once the pick holds the pointer.
copy_click() {
    local x=$1 y=$2
    shift 2
    start_copy "$@"
    wait_for eval '! "$grab_probe" >/dev/null' || fail "the pick never grabbed the pointer"
    xdotool mousemove "$x" "$y" click 1
    finish_copy
}

# A click copies the pixel's text in the format asked for; the command returns as soon as it
# has printed it, and the text stays after a second.
while read -r x y format expected; do
    [[ $format == - ]] && format=""
    copy_click "$x" "$y" ${format:+--format "$format"}
    [[ $copy_status == 0 && $copied == "$expected" ]] ||
        fail "a click at $x,$y ${format:+in $format}: status $copy_status, printed '$copied' $(cat "$scratch/err")"
    [[ $(clipboard) == "$expected" ]] || fail "the clipboard holds '$(clipboard)', not $expected"
    expect_servers 1 "$DISPLAY" "after a copy"
done <<'CASES'
37 200 - #25C800
300 261 rgb rgb(44, 5, 17)
CASES
# It serves in a session of its own, with nothing of the caller's open: /dev/null for its
# standard files, and its connection to the display.
server_pid=$(servers_on "$DISPLAY")
fds=$(find "/proc/$server_pid/fd" -mindepth 1 -printf '%l\n' | sed 's/:.*//' | sort | tr '\n' ' ')
[[ $fds == "/dev/null /dev/null /dev/null socket " ]] || fail "the clipboard process has open: $fds"
session_of() {
    sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f4
}
[[ $(session_of "$server_pid") != "$(session_of $$)" ]] ||
    fail "the clipboard process is in the caller's session"
sleep 1
[[ $(clipboard) == "rgb(44, 5, 17)" ]] || fail "a second later the clipboard holds '$(clipboard)'"

# Each type a reader may ask for, and what it reads: application/x-color as Qt writes it for a
# drag (red, green, blue and opacity as 16-bit numbers in the machine's order); any other type
# is refused at once.
while read -r type expected; do
    got=$(clipboard -t "$type" | od -An -v -tx1 | tr -d ' \n') ||
        fail "$type: xclip failed"
    [[ $got == "$expected" ]] || fail "$type: read $got, not $expected"
done <<'TYPES'
text/plain;charset=utf-8 7267622834342c20352c20313729
text/plain               7267622834342c20352c20313729
UTF8_STRING              7267622834342c20352c20313729
TEXT                     7267622834342c20352c20313729
STRING                   7267622834342c20352c20313729
application/x-color      2c2c05051111ffff
TYPES
targets=$(clipboard -t TARGETS | sort | tr '\n' ' ')
[[ $targets == "MULTIPLE STRING TARGETS TEXT TIMESTAMP UTF8_STRING application/x-color text/plain text/plain;charset=utf-8 " ]] ||
    fail "the targets offered: $targets"
status=0
clipboard -t text/html >/dev/null 2>&1 || status=$?
[[ $status == 1 ]] || fail "a type not offered: status $status, not a refusal"

# A reader that asked and stopped holds up no other reader.
xclip -o -selection clipboard >/dev/null &
stalled=$!
pids+=($stalled)
kill -STOP "$stalled"
[[ $(clipboard) == "rgb(44, 5, 17)" ]] || fail "with a reader stalled, another read '$(clipboard)'"
kill -CONT "$stalled"

# Events that any client can send end nothing: a SelectionClear that is not the X server's, and
# a clipboard manager's answer to a save never asked for. A read after each is answered after
# the event.
for kind in clear saved; do
    "$forged_event" "$kind" || fail "the $kind event could not be sent"
    [[ $(clipboard) == "rgb(44, 5, 17)" ]] || fail "after a forged $kind the clipboard holds '$(clipboard)'"
    expect_servers 1 "$DISPLAY" "after a forged $kind"
done

# Another program copying ends the serving process; a cancelled pick then leaves its text.
echo -n "another text" | xclip -quiet -selection clipboard -i 2>/dev/null &
pids+=($!)
expect_servers 0 "$DISPLAY" "after xclip copied"
[[ $(clipboard) == "another text" ]] || fail "xclip's text is not on the clipboard"
start_copy
wait_for eval '! "$grab_probe" >/dev/null' || fail "the pick never grabbed the pointer"
xdotool key Escape
finish_copy
[[ $copy_status == 1 && -z $copied && $(clipboard) == "another text" ]] ||
    fail "Escape: status $copy_status, printed '$copied', the clipboard holds '$(clipboard)'"
expect_servers 0 "$DISPLAY" "after Escape"

# Ten copies in a row leave one serving process, the last one's; each went into the recent
# colours once.
for i in $(seq 10); do
    copy_click $((100 + i)) 50 --format code
    [[ $copy_status == 0 ]] || fail "copy $i in a row: status $copy_status $(cat "$scratch/err")"
done
expect_servers 1 "$DISPLAY" "after ten copies in a row"
[[ $(clipboard) == "6E3200" ]] || fail "after ten copies the clipboard holds '$(clipboard)'"
recent=$(head -n3 "$XDG_STATE_HOME/quorvel/recent-colours" | tr '\n' ' ')
[[ $recent == "#6E3200 #6D3200 #6C3200 " ]] || fail "the recent colours: $recent"

# With no display for a clipboard (the portal picks, on Qt's offscreen platform) the colour is
# printed all the same, and one line says why it is not on the clipboard.
"$fake_portal" --answer colour --colour 0.2901960784313726,0.5647058823529412,0.8509803921568627 \
    >"$scratch/portal.out" 2>"$scratch/portal.log" &
pids+=($!)
wait_for grep -q ready "$scratch/portal.out" || fail "the fake portal did not start"
status=0
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$quorvel" --pick --copy >"$scratch/out" \
    2>"$scratch/err" || status=$?
[[ $status == 3 && $(cat "$scratch/out") == "#4A90D9" && $(wc -l <"$scratch/err") == 1 &&
    $(cat "$scratch/err") == "quorvel: the colour is not on the clipboard: "* ]] ||
    fail "no display for a clipboard: status $status, printed '$(cat "$scratch/out")', said '$(cat "$scratch/err")'"

# One serving process tries every way it is given, each display connected to once, and reports
# once: every way's reason when none holds the text.
status=0
"$server" 4A90D9 '#4A90D9' wayland wayland-absent wayland-focus wayland-absent x11 :9973 \
    3>"$scratch/report" || status=$?
[[ $status == 1 && $(cat "$scratch/report") == "cannot connect to the Wayland display wayland-absent; cannot open the X display :9973" ]] ||
    fail "no way to the clipboard: status $status, reported '$(cat "$scratch/report")'"

# Two copies raced, as from two key presses, the portal picking for both (as under XWayland):
# neither hangs, and one process serves.
for round in 1 2 3; do
    racers=()
    for racer in 1 2; do
        WAYLAND_DISPLAY=wayland-absent QT_QPA_PLATFORM=xcb timeout 20 "$quorvel" --pick --copy \
            --format "$([[ $racer == 1 ]] && echo code || echo rgb)" >/dev/null 2>&1 &
        racers+=($!)
    done
    for racer in "${racers[@]}"; do
        status=0
        wait "$racer" || status=$?
        [[ $status == 0 ]] || fail "race $round: a copy ended with status $status"
    done
    expect_servers 1 "$DISPLAY" "after race $round"
    [[ $(clipboard) == 4A90D9 || $(clipboard) == "rgb(74, 144, 217)" ]] ||
        fail "after race $round the clipboard holds '$(clipboard)'"
done

# Where a clipboard manager runs, the text is handed to it in every type it asks for, a type
# not offered refused, and the serving process exits: the manager serves the text from then on.
# Its answer counts only once it can have read the text: the manager stopped, the same answer
# forged ends nothing (a read of the targets, which is no read of the text, comes after it).
"$manager" >"$scratch/manager.out" 2>"$scratch/manager.err" &
pids+=($!)
wait_for grep -qx ready "$scratch/manager.out" || fail "the clipboard manager did not start"
kill -STOP "${pids[-1]}"
WAYLAND_DISPLAY=wayland-absent QT_QPA_PLATFORM=xcb "$quorvel" --pick --copy >/dev/null ||
    fail "a copy with a clipboard manager: status $?"
"$forged_event" saved || fail "the saved event could not be sent"
clipboard -t TARGETS >/dev/null || fail "no targets after a forged save"
expect_servers 1 "$DISPLAY" "after a forged save, the manager not having read"
[[ $(clipboard) == "#4A90D9" ]] || fail "after a forged save the clipboard holds '$(clipboard)'"
kill -CONT "${pids[-1]}"
wait_for grep -q '^saved' "$scratch/manager.out" || fail "the clipboard manager was not asked to save"
[[ $(grep '^saved' "$scratch/manager.out") == "saved #4A90D9 4a4a9090d9d9ffff refused:image/png" ]] ||
    fail "the clipboard manager $(grep '^saved' "$scratch/manager.out")"
expect_servers 0 "$DISPLAY" "once the clipboard manager kept the text"
wait_for eval '[[ $(clipboard) == "#4A90D9" ]]' || fail "the manager serves '$(clipboard)'"

# The display killed under the serving process ends it.
kill "${pids[-1]}"
copy_click 10 10
expect_servers 1 "$DISPLAY" "before the display was killed"
kill "${pids[0]}"
expect_servers 0 "$DISPLAY" "after the display was killed"
