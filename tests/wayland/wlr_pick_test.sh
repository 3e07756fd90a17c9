#!/usr/bin/env bash
# quorvel --pick under Sway (headless, pixman), as a key binding runs it, over a background of
# one-pixel tiles in nine colours on an output at scale 1, one at scale 2 to its right and one
# at 1.5 below it, driven by the compositor's own virtual pointer (VIRTUAL_POINTER) and
# keyboard (wtype). What each pick prints is the pixel grim read there before the pick; the
# magnifier's cells, read back during a pick, show the pixels around the pick point. A fake
# desktop portal is on the bus throughout and must not be asked: the compositor's own
# protocols come first. Last, under weston, which has none of them, the portal is what picks.
# Usage: wlr_pick_test.sh QUORVEL VIRTUAL_POINTER OVERLAY_PROBE FAKE_PORTAL
set -euo pipefail

quorvel=$1 virtual_pointer=$2 probe=$3 fake_portal=$4
source "$(dirname "${BASH_SOURCE[0]}")/../window/e2e_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/sway-session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wayland_objects.sh"
unset DISPLAY

start_session_bus "$scratch" || fail "no session bus"
# 74/255, 144/255 and 217/255: the portal would answer #4A90D9.
"$fake_portal" --answer colour --colour 0.2901960784313726,0.5647058823529412,0.8509803921568627 \
    >"$scratch/portal.out" 2>"$scratch/portal.log" &
pids+=($!)
wait_for grep -q ready "$scratch/portal.out" || fail "the fake portal did not start"

start_sway "$scratch" '#102030' || fail "no compositor"
# The solid background gives way to the tiles, whose first pixel is the same colour.
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null || true
unset 'pids[-1]'
printf 'P6\n3 3\n255\n\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0\xc0\xd0\xe0\xf0\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc' \
    >"$scratch/tiles.ppm"
swaybg --image "$scratch/tiles.ppm" --mode tile 2>"$scratch/swaybg-tiles.log" &
pids+=($!)
wait_for eval '[[ "$(pixel_at 1 0)" == "#405060" ]]' ||
    fail "the tiles never showed: $(pixel_at 1 0) $(cat "$scratch/swaybg-tiles.log")"
# The tiles are laid in device pixels: add_output's 1x1 grim at scale 2 reads their pixel 1,1.
sway_background='#d0e0f0'
add_output 640x480 2 1280 0 >/dev/null || fail "no second output: $(pixel_at 1280 0)"
# And one at 1.5 below the first, where a 1x1 grim reads the tiles' first pixel.
sway_background='#102030'
add_output 600x450 1.5 0 720 >/dev/null || fail "no third output: $(pixel_at 0 720)"
keep_keyboard || fail "no virtual keyboard"
start_virtual_pointer "$virtual_pointer" || fail "no virtual pointer"

# Usage: press KEY...   (xkbcommon's names; shift+Right holds Shift)
press() {
    local key args=()
    for key in "$@"; do
        if [[ "$key" == shift+* ]]; then
            args+=(-M shift -k "${key#shift+}" -m shift)
        else
            args+=(-k "$key")
        fi
    done
    wtype "${args[@]}"
}

# The compositor draws its cursor into the output, and into what a pick copies: it waits in a
# corner, where no pick looks, whenever the outputs are read or a pick begins.
park_pointer() {
    point move 1279 719
}
park_pointer
declare -A scale=([HEADLESS-1]=1 [HEADLESS-2]=2 [HEADLESS-3]=1.5)
for output in HEADLESS-1 HEADLESS-2 HEADLESS-3; do
    grim -o "$output" -t ppm "$scratch/$output.ppm" || fail "grim could not copy $output"
done

# Starts quorvel --pick --format hex with ENV... (NAME=VALUE) and waits until its overlay
# shows the magnifier beside the parked pointer, where the pick point follows it at once.
start_pick() {
    local left top _
    park_pointer
    env "$@" "$quorvel" --pick --format hex >"$scratch/out" 2>"$scratch/err" &
    picker=$!
    pids+=($picker)
    read -r left top _ <<<"$("$probe" rect 1280 720 1 1279 719 10)"
    wait_long eval '[[ "$(pixel_at "$left" "$top")" == "#969696" ]]' ||
        fail "no overlay showed: $(cat "$scratch/err")"
}

# Waits for the pick to end; sets `status` and `out`.
finish_pick() {
    status=0
    wait "$picker" || status=$?
    out=$(cat "$scratch/out")
}

# Each case: what the user does (virtual_pointer commands, or "key" and wtype's key names),
# and the device pixel expected (output, x, y), or "cancelled". A click takes the pixel under
# the pointer even after the keys moved the pick point; the keys cross onto the next output.
cases=(
    "move 101 57; click left                     | HEADLESS-1 101 57"
    "move 101 57; key Right Right Down Return    | HEADLESS-1 103 58"
    "move 101 57; key shift+Right Up space       | HEADLESS-1 111 56"
    "move 101 57; key KP_Enter                   | HEADLESS-1 101 57"
    "move 300 200; key Left Left; click left     | HEADLESS-1 300 200"
    "move 50.5 30.5 HEADLESS-2; click left       | HEADLESS-2 101 61"
    "move 50.5 30.5 HEADLESS-2; key Left Return  | HEADLESS-2 100 61"
    "move 1279 10; key Right Return              | HEADLESS-2 0 21"
    "move 0 0.5 HEADLESS-2; key Left Return      | HEADLESS-1 1279 0"
    "move 100.5 100.5 HEADLESS-3; click left     | HEADLESS-3 150 150"
    "move 100.5 100.5 HEADLESS-3; key Up Return  | HEADLESS-3 150 149"
    "move 10 719; key Down Return                | HEADLESS-3 15 0"
    "move 101 57; key Escape                     | cancelled"
    "move 101 57; click right                    | cancelled"
)
for case in "${cases[@]}"; do
    IFS='|' read -r actions expected <<<"$case"
    read -r -a expected <<<"$expected"
    start_pick
    IFS=';' read -r -a steps <<<"$actions"
    for step in "${steps[@]}"; do
        read -r -a words <<<"$step"
        if [[ "${words[0]}" == key ]]; then
            press "${words[@]:1}"
        else
            point "${words[@]}"
        fi
    done
    finish_pick
    if [[ "${expected[0]}" == cancelled ]]; then
        [[ $status == 1 && -z "$out" ]] ||
            fail "$actions: status $status, printed '$out', not a cancelled pick"
        [[ "$(cat "$scratch/err")" == "quorvel: no colour picked: the pick was cancelled" ]] ||
            fail "$actions: said '$(cat "$scratch/err")'"
    else
        want=$("$probe" pixel "$scratch/${expected[0]}.ppm" "${expected[1]}" "${expected[2]}")
        [[ $status == 0 && "${out,,}" == "$want" ]] ||
            fail "$actions: status $status, printed '$out', not $want: $(cat "$scratch/err")"
    fi
done

# The magnifier's cells at the default zoom, one wheel step in, two minus keys out, and on
# the outputs at scale 2 (device pixel 201,201) and 1.5.
expect_magnifier() {
    local output=$1 x=$2 y=$3 zoom=$4
    # shellcheck disable=SC2086
    wait_for eval 'grim -o "$output" -t ppm "$scratch/during.ppm" &&
        "$probe" magnifier "$scratch/$output.ppm" "$scratch/during.ppm" "${scale[$output]}" \
            "$x" "$y" "$zoom" >"$scratch/magnifier.log"' ||
        fail "the magnifier at $x,$y on $output at $zoom×: $(cat "$scratch/magnifier.log")"
}
start_pick
point move 400 300
expect_magnifier HEADLESS-1 400 300 10
point wheel -1
expect_magnifier HEADLESS-1 400 300 12
press minus minus
expect_magnifier HEADLESS-1 400 300 8
# At a fractional scale too, each cell is one device pixel of that output (150,150 at 1.5).
point move 100.5 100.5 HEADLESS-3
expect_magnifier HEADLESS-3 150 150 8
point move 100.5 100.5 HEADLESS-2
expect_magnifier HEADLESS-2 201 201 8
# Where the magnifier was, each output shows its frozen pixels again, all of them and exactly,
# at a fractional scale too.
for output in HEADLESS-1 HEADLESS-3; do
    wait_for eval 'grim -o "$output" -t ppm "$scratch/during.ppm" &&
        "$probe" same "$scratch/$output.ppm" "$scratch/during.ppm" >"$scratch/same.log"' ||
        fail "$output after the magnifier left it: $(cat "$scratch/same.log")"
done
press Escape
finish_pick
[[ $status == 1 ]] || fail "Escape after the magnifier: status $status"

# Every object a pick makes on the compositor, it destroys (on a connection of the pick's own:
# Qt's is not there with the offscreen platform).
start_pick QT_QPA_PLATFORM=offscreen WAYLAND_DEBUG=client
point move 101 57
point click left
finish_pick
[[ $status == 0 ]] || fail "the logged pick: status $status"
expect_every_object_destroyed "$scratch/err" zwlr_layer_surface_v1

# The fake portal writes each call it takes to its log.
[[ ! -s "$scratch/portal.log" ]] || fail "the portal was asked under Sway: $(cat "$scratch/portal.log")"

# Under weston there is no screencopy and no layer shell: the portal picks.
printf '[core]\nshell=kiosk-shell.so\n\n[input-method]\npath=\n' >"$scratch/weston.ini"
weston --config="$scratch/weston.ini" --backend=headless-backend.so --use-pixman \
    --socket=weston-pick --idle-time=0 >"$scratch/weston.log" 2>&1 &
pids+=($!)
wait_for test -S "$XDG_RUNTIME_DIR/weston-pick" || fail "weston did not start: $(cat "$scratch/weston.log")"
status=0
WAYLAND_DISPLAY=weston-pick "$quorvel" --pick --format hex >"$scratch/out" 2>"$scratch/err" ||
    status=$?
[[ $status == 0 && "$(cat "$scratch/out")" == "#4A90D9" ]] ||
    fail "under weston: status $status, printed '$(cat "$scratch/out")' $(cat "$scratch/err")"
grep -q PickColor "$scratch/portal.log" || fail "under weston the portal was not asked"
