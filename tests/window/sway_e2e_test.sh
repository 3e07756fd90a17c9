#!/usr/bin/env bash
# The built program as a native Wayland client of Sway (headless, pixman), driven with the
# compositor's own virtual keyboard (wtype) and pointer (VIRTUAL_POINTER), and read back from
# the screen with grim. Each step's keys go where the focus is, so the colour a key makes shows
# which control had the focus: the focus order is the design's. After each step the window's
# background is the colour expected, exactly the value fields that show what changed look
# different from before the step, and each slider's handle sits where its component puts it
# (the controls placed as CONTROL_TABLE says).
# Usage: sway_e2e_test.sh QUORVEL VIRTUAL_POINTER CONTROL_TABLE
set -euo pipefail

quorvel=$1
virtual_pointer=$2
control_table=$3
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/sway-session.sh"
unset DISPLAY
start_session_bus "$scratch" || fail "no session bus"
background='#336699'
start_sway "$scratch" "$background" || fail "no compositor"
keep_keyboard || fail "no virtual keyboard"
start_virtual_pointer "$virtual_pointer" || fail "no virtual pointer"

# The compositor draws the cursor into the output: it waits in a corner, away from the window.
park_pointer() {
    point move 1279 719
}
park_pointer

"$quorvel" 2>"$scratch/quorvel.log" &
pids+=($!)
geometry=$(wait_for_window io.quorvel.Quorvel) || fail "no window of Quorvel appeared"
read -r x y width height <<<"$geometry"
((width == 123 && height == 195)) || fail "the window is ${width}x$height, not 123x195"

place_controls "$control_table" "$x" "$y"
fields=(Text0 Text1 Text2 Text3 Text4 Text5 Text6)
sliders=(Slider1 Slider2 Slider3)  # blue, green, red
for control in "${fields[@]}" "${sliders[@]}"; do
    [[ -n "${place[$control]:-}" ]] || fail "$control is not in $control_table"
done

window_background() {
    pixel_at $((x + 1)) $((y + 1))
}

# Prints a digest of each value field's pixels, one "NAME DIGEST" a line.
field_digests() {
    local field left top w h
    for field in "${fields[@]}"; do
        read -r left top w h <<<"${place[$field]}"
        echo "$field $(grim -g "$left,$top ${w}x$h" -t ppm - | md5sum)"
    done
}

# Prints the names of the fields whose pixels differ between two lists of digests.
changed_fields() {
    join <(sort <<<"$1") <(sort <<<"$2") | awk '$2 != $4 { print $1 }' | sort | xargs
}

# Prints where the handle of SLIDER begins, in pixels from the slider's left: the first pixel
# of its middle row that is nearly white, as only the handle is (no colour used here is).
handle_left() {
    local left top w h
    read -r left top w h <<<"${place[$1]}"
    grim -g "$left,$((top + h / 2)) ${w}x1" -t ppm - | tail -c $((w * 3)) |
        od -An -v -tx1 -w3 | awk '$1 ~ /^f/ && $2 ~ /^f/ && $3 ~ /^f/ { print NR - 1; exit }'
}

# Prints the handle positions of the blue, green and red sliders.
handles() {
    echo "$(handle_left Slider1) $(handle_left Slider2) $(handle_left Slider3)"
}

wait_for eval '[[ "$(window_background)" == "#000000" ]]' ||
    fail "the window never showed black: $(window_background)"
before=$(field_digests)
read -r at_zero _ <<<"$(handles)"
[[ -n "$at_zero" ]] || fail "no slider handle found"

# Each step: what the user does; the background after it; the value fields that change with
# it. The focus starts on the colour button; the design's order goes on to the blue, green and
# red sliders and the code field, and back to the button. The sliders' handles follow the
# components of the colour in every step.
steps=(
    "Tab End                             | #0000ff | Text0 Text1 Text4"
    "Tab End                             | #00ffff | Text0 Text2 Text5"
    "Tab Prior Prior                     | #0affff | Text0 Text3 Text6"
    "Tab ctrl+a 3 3 6 6 c c Return       | #3366cc | Text0 Text1 Text2 Text3 Text4 Text5 Text6"
    "Tab Tab Left                        | #3366cb | Text0 Text1 Text4"
    "shift+Tab shift+Tab shift+Tab Right | #3466cb | Text0 Text3 Text6"
    "shift+Tab Down                      | #3465cb | Text0 Text2 Text5"
    "click:Slider1                       | #3465d0 | Text0 Text1 Text4"
    "wheel:Slider2                       | #3468d0 | Text0 Text2 Text5"
)

# Usage: press KEY...   (key names as xkbcommon has them: Tab, Prior, a; shift+Tab, ctrl+a)
press() {
    local key modifier args=()
    for key in "$@"; do
        if [[ "$key" == *+* ]]; then
            modifier=${key%%+*}
            args+=(-M "$modifier" -k "${key#*+}" -m "$modifier")
        else
            args+=(-k "$key")
        fi
    done
    wtype "${args[@]}"
}

# A click on a slider's track, right of its handle, pages it up by 5; a wheel step up there
# moves it up by 3 (the wheel's three lines). The window is on the first output, whose own
# coordinates are the layout's.
use_pointer_on() {
    local left top w h
    read -r left top w h <<<"${place[$2]}"
    point move $((left + w - 4)) $((top + h / 2)) HEADLESS-1
    case $1 in
        click) point click ;;
        wheel) point wheel -1 ;;
    esac
    park_pointer
}

for step in "${steps[@]}"; do
    IFS='|' read -r action want expected <<<"$step"
    read -r -a action <<<"$action"
    want=${want// /}
    expected=$(xargs <<<"$expected")
    if [[ "${action[0]}" == *:Slider* ]]; then
        use_pointer_on "${action[0]%%:*}" "${action[0]#*:}"
    else
        press "${action[@]}"
    fi
    wait_for eval '[[ "$(window_background)" == "$want" ]]' ||
        fail "after ${action[*]}: the background is $(window_background), not $want"
    after=$(field_digests)
    changed=$(changed_fields "$before" "$after")
    [[ "$changed" == "$expected" ]] ||
        fail "after ${action[*]}: these fields changed: '$changed', not '$expected'"
    before=$after

    # The blue slider's first move takes it to 255, where its handle shows the full span.
    read -r blue _ <<<"$(handles)"
    at_full=${at_full:-$blue}
    components=($((16#${want:5:2})) $((16#${want:3:2})) $((16#${want:1:2})))
    read -r -a shown <<<"$(handles)"
    for i in 0 1 2; do
        expected_left=$((at_zero + ((at_full - at_zero) * components[i] + 127) / 255))
        ((${shown[i]:-999} - expected_left <= 1 && expected_left - ${shown[i]:--999} <= 1)) ||
            fail "after ${action[*]}: ${sliders[i]}'s handle is at ${shown[i]:-none}, not" \
                "$expected_left for ${components[i]}"
    done
done

# The Menu key opens the colour menu, a surface of its own beside the window, and so does a
# right click on the window; its first entry copies the colour value in decimal (3468d0:
# 0xd06834 = 13658164); Escape closes the menu.
right_of_window() {
    colours_in $((x + width)) "$y" 40 $((720 - y))
}
[[ "$(right_of_window)" == "$background" ]] ||
    fail "something is right of the window already: $(right_of_window | xargs)"
press Menu
wait_for eval '[[ "$(right_of_window)" != "$background" ]]' || fail "the Menu key opened no menu"
press Escape
wait_for eval '[[ "$(right_of_window)" == "$background" ]]' || fail "Escape left the menu open"
point move $((x + 2)) $((y + 2))
point click right
wait_for eval '[[ "$(right_of_window)" != "$background" ]]' || fail "a right click opened no menu"
press Escape
wait_for eval '[[ "$(right_of_window)" == "$background" ]]' || fail "Escape left the menu open"
park_pointer
press Menu
wait_for eval '[[ "$(right_of_window)" != "$background" ]]' || fail "the menu did not open again"
press Down Return
wait_for eval '[[ "$(right_of_window)" == "$background" ]]' || fail "the menu stayed open"
wait_for eval '[[ "$(wl-paste --no-newline 2>/dev/null)" == 13658164 ]]' ||
    fail "the menu copied '$(wl-paste --no-newline 2>&1)', not 13658164"
[[ "$(window_background)" == "#3468d0" ]] || fail "the menu changed the colour"
kill -0 "${pids[-1]}" 2>/dev/null || fail "the program ended: $(cat "$scratch/quorvel.log")"
