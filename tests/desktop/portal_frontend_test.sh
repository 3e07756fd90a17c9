#!/usr/bin/env bash
# The pick through the real portal front-end (xdg-desktop-portal), with a back-end of the tests'
# own (tests/desktop/portal_backend) chosen by a portal file for a desktop of the tests' own:
# for each answer no real desktop can be made to give, `quorvel --pick` as under XWayland (on a
# private X server, where only the portal can pick) ends clearly: the colour printed, or one
# line on stderr and status 1. Then the window on the same X server: a colour shown, and the
# answers that give none leave the colour as it was and the window working.
# Usage: portal_frontend_test.sh QUORVEL PORTAL_BACKEND SCREEN_GRAB
set -euo pipefail

quorvel=$1 backend=$2 screen_grab=$3
source "$(dirname "${BASH_SOURCE[0]}")/../window/e2e_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/desktop-session.sh"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
start_desktop
backend_name=org.freedesktop.impl.portal.desktop.quorveltest

# A desktop of the tests' own, whose screenshot back-end is theirs.
mkdir "$scratch/portals"
cat >"$scratch/portals/quorveltest.portal" <<PORTAL
[portal]
DBusName=$backend_name
Interfaces=org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.Access
UseIn=quorveltest
PORTAL

# Starts the back-end as the agent `backend`, a new one each time (after one crashed).
backends=0
start_backend() {
    backends=$((backends + 1))
    start_agent "backend$backends" "$backend" "$backend_name" || fail "no portal back-end"
    current_backend=backend$backends backend_pid=${pids[-1]}
}
start_backend
XDG_DESKTOP_PORTAL_DIR="$scratch/portals" XDG_CURRENT_DESKTOP=quorveltest \
    /usr/libexec/xdg-desktop-portal --replace >"$scratch/front-end.log" 2>&1 &
pids+=($!)
wait_long bus_has org.freedesktop.portal.Desktop ||
    fail "the portal's front-end did not start: $(cat "$scratch/front-end.log")"

# Each answer of the back-end, and what --pick prints (- for nothing, with status 1 and one line
# on stderr that starts as every failed pick's does, then REASON). A back-end that never answers
# is given up after the program's own limit (a minute), and the front-end's request closed.
cases=(
    "colour 0.2,0.4,0.6 | #336699"
    "colour 1,0,0.5     | #FF0080"
    "cancelled          | - | the pick was cancelled"
    "failed             | - | the desktop's screen picker failed"
    "wrong              | - | the desktop's screen picker gave no colour"
    "crash              | - | the desktop's screen picker failed"
    "silent             | - | the desktop's screen picker did not answer in time"
)
for case in "${cases[@]}"; do
    IFS='|' read -r answer expected reason <<<"$case"
    answer=$(xargs <<<"$answer") expected=$(xargs <<<"$expected")
    reason=$(sed 's/^ *//; s/ *$//' <<<"$reason")
    act "$current_backend" answer $answer
    pick
    if [[ $expected == - ]]; then
        [[ $status == 1 && -z $out && $err == "quorvel: no colour picked: $reason" ]] ||
            fail "$answer: status $status, printed '$out', said '$err'"
    else
        [[ $status == 0 && $out == "$expected" ]] ||
            fail "$answer: status $status, printed '$out', not '$expected' $err"
    fi
    case $answer in
        crash)
            wait "$backend_pid" 2>/dev/null || true
            start_backend
            ;;
        silent)
            wait_for eval '[[ "$(ask "$current_backend" calls)" == *"; Close "* ]]' ||
                fail "the front-end's request was not closed: $(ask "$current_backend" calls)"
            ;;
    esac
done

# The window, with the focus on the colour button (where Ctrl+P picks) and then on the blue
# slider: each answer, how many picks the back-end has then been asked for, the colour the
# window shows, then a key and the colour it makes: the window works on.
start_quorvel_on_x() {
    WAYLAND_DISPLAY=wayland-absent QT_QPA_PLATFORM=xcb start_quorvel "$quorvel"
}
start_quorvel_on_x
expect_background '#000000'
picks() {
    ask "$current_backend" calls | tr ';' '\n' | grep -c PickColor || true
}
window_cases=(
    "colour 0.2,0.4,0.6 | #336699 | Tab End   | #3366ff"
    "crash              | #3366ff | Page_Down | #3366fa"
    "silent             | #3366fa | Home      | #336600"
    "colour 1,0,0.5     | #ff0080 | Prior     | #ff0085"
)
for case in "${window_cases[@]}"; do
    IFS='|' read -r answer picked key after <<<"$case"
    answer=$(xargs <<<"$answer") picked=${picked// /} after=${after// /}
    read -r -a key <<<"$key"
    act "$current_backend" answer $answer
    before=$(picks)
    xdotool key --window "$window" ctrl+p
    if [[ $answer == crash ]]; then
        wait_for eval '! kill -0 "$backend_pid" 2>/dev/null' || fail "the back-end was not asked"
        wait "$backend_pid" 2>/dev/null || true
        start_backend
    else
        wait_for eval '(($(picks) > before))' || fail "$answer: the window asked for no pick"
    fi
    expect_background "$picked"
    xdotool key --window "$window" "${key[@]}"
    expect_background "$after"
done
