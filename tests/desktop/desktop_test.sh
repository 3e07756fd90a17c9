#!/usr/bin/env bash
# The pick on a real desktop, KDE Plasma (KWin) or GNOME (GNOME Shell), started headless with its
# real portal and back-end, over a full-screen picture whose every pixel says where it is
# (tests/desktop/picture.py); the desktop's own pointer and keyboard act as the user, and the
# screen is read back through the desktop's own screenshot. One desktop, started once, for every
# case: `quorvel --pick` clicked, in two formats, and cancelled each way the desktop's picker
# takes; `quorvel --pick --copy`, read back by a native Wayland program (copy_cases.sh); then
# the window as a native Wayland client: its first paint, the design's Tab chain and a typed
# code, the menu's pick entry, Ctrl+P and a click, the keyboard back on the window after each
# pick, a cancelled pick that changes nothing, and its Ctrl+C read back; on GNOME the same window
# under XWayland too, whose pick goes through the portal told the window's X id, and whose
# menu's copy is read back.
# Usage: desktop_test.sh kde|gnome QUORVEL FAKE_INPUT CONTROL_TABLE SERVER
set -euo pipefail

desktop=$1 quorvel=$2 fake_input=$3 control_table=$4 server=$(realpath "$5")
source "$(dirname "${BASH_SOURCE[0]}")/../window/e2e_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/$desktop-session.sh"
unset DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM

# Each desktop: how it is started, the compositor's method its portal back-end calls to open
# the picker, and what a right click does there: KWin's picker cancels, GNOME Shell's picks
# with any button.
case $desktop in
    kde)
        start_kde "$scratch" "$fake_input" 1024x768 x11 || fail "no KDE session"
        picker_call=(org.kde.kwin.ColorPicker pick) right_click=-
        ;;
    gnome)
        start_gnome "$scratch" 1024x768 x11 || fail "no GNOME session"
        picker_call=(org.gnome.Shell.Screenshot PickColor) right_click=$(picture_colour 640 480)
        ;;
esac
start_call_log "$scratch" "${picker_call[1]}" PickColor || fail "no log of the bus's calls"
start_picture || fail "the picture did not show"
wait_long eval '[[ "$(pixel_at 517 411)" == "$(picture_colour 517 411 | tr A-F a-f)" ]]' ||
    fail "the picture is not on the screen: $(pixel_at 517 411) at 517,411"

# Moves the pointer to X,Y over the picture, and waits until the picture knows it is there.
# Usage: point_at X Y
point_at() {
    point move "$1" "$2"
    wait_long eval '[[ "$(ask picture pointer)" == in ]]' || fail "the pointer is not on the picture"
}

# The pointer waits where the picture shows, clear of where windows open.
park_pointer() {
    point_at 1000 20
}

# Waits until the desktop's picker has been asked to open for the COUNT-th time and has taken
# the pointer (which is over the picture) from the windows. GNOME Shell's picker reads the
# pixel under the pointer as it opens and at each motion, one at a time, and a click takes the
# colour it read last: the pointer is put where the click goes before the picker opens, as a
# user's hand is.
# Usage: wait_for_picker COUNT
wait_for_picker() {
    local count=$1
    wait_long eval '(($(calls_to "${picker_call[@]}") >= count))' ||
        fail "the desktop's picker was not asked to open"
    wait_long eval '[[ "$(ask picture pointer)" == out ]]' ||
        fail "the desktop's picker did not take the pointer"
}

# The picture's colour at X,Y as --format rgb prints it.
# Usage: rgb_text X Y
rgb_text() {
    picture_colour "$1" "$2" | sed -E 's/#(..)(..)(..)/\1 \2 \3/' |
        { read -r r g b; echo "rgb($((16#$r)), $((16#$g)), $((16#$b)))"; }
}

# quorvel --pick: each way it ends, the format asked for, and what it prints (- for nothing,
# with status 1 and one line on stderr).
pick_cases=(
    "click 300 200        | -   | $(picture_colour 300 200)"
    "click 517 411        | rgb | $(rgb_text 517 411)"
    "key Escape           | -   | -"
    "click 640 480 right  | -   | $right_click"
)
park_pointer
for case in "${pick_cases[@]}"; do
    IFS='|' read -r action format expected <<<"$case"
    read -r -a action <<<"$action"
    format=${format// /} expected=$(xargs <<<"$expected")
    calls=$(calls_to "${picker_call[@]}")
    [[ $format == - ]] && format=""
    [[ ${action[0]} == click ]] && point_at "${action[1]}" "${action[2]}"
    "$quorvel" --pick ${format:+--format "$format"} >"$scratch/out" 2>"$scratch/err" &
    pids+=($!)
    picker=$!
    wait_for_picker $((calls + 1))
    case ${action[0]} in
        click) point click "${action[3]:-}" ;;
        key) press "${action[@]:1}" ;;
    esac
    status=0
    wait_long eval '! kill -0 $picker 2>/dev/null' || fail "${action[*]}: --pick did not end"
    wait "$picker" || status=$?
    out=$(cat "$scratch/out") err=$(cat "$scratch/err")
    if [[ $expected == - ]]; then
        [[ $status == 1 && -z $out && $(wc -l <"$scratch/err") == 1 &&
            $err == "quorvel: no colour picked: "* ]] ||
            fail "${action[*]}: status $status, printed '$out', said '$err'"
    else
        [[ $status == 0 && $out == "$expected" ]] ||
            fail "${action[*]} ${format:+--format $format}: status $status, printed '$out', not '$expected' $err"
    fi
    park_pointer
done

source "$(dirname "${BASH_SOURCE[0]}")/copy_cases.sh"

# Starts the window with ENVIRONMENT (NAME=VALUE words) and sets `x` and `y` to where its client
# area is, found by its black background (no pixel of the picture is black): the design's size,
# at the bottom of the box around every black pixel, as a title bar drawn by the program (GNOME
# has no decorations of its own to draw) may have black glyphs over it. Its first paint.
# Usage: open_window [NAME=VALUE...]
open_window() {
    local box="" width height
    env "$@" "$quorvel" 2>>"$scratch/quorvel.log" &
    pids+=($!)
    window_pid=$!
    # The desktop may show a new window growing to its size.
    wait_long eval 'box=$(find_colour "#000000") && read -r x y width height <<<"$box" &&
        ((width == 123 && height >= 195 && height < 195 + 40))' ||
        fail "no window of Quorvel showed black over 123x195: ${box:-none}" \
            "$(cat "$scratch/quorvel.log")"
    y=$((y + height - 195))
    [[ "$(colours_in "$x" "$y" 123 1)" == "#000000" ]] ||
        fail "the window's client area does not start black at $x,$y"
}

window_background() {
    pixel_at $((x + 1)) $((y + 1))
}

# Waits until the window's background is COLOUR (#rrggbb), after STEP.
# Usage: expect_background COLOUR STEP
expect_background() {
    local want=$1
    wait_long eval '[[ "$(window_background)" == "$want" ]]' ||
        fail "$2: the window shows $(window_background), not $want"
}

# A picture's colour in the form the screen is read in.
picture_pixel() {
    picture_colour "$@" | tr A-F a-f
}

# The window as a native Wayland client. The keys go where the focus is, so the colour a key
# makes shows which control had it: the design's order, from the colour button to the blue,
# green and red sliders and the code field.
open_window -u DISPLAY QT_QPA_PLATFORM=wayland
typing_steps=(
    "Tab End                       | #0000ff"
    "Tab End                       | #00ffff"
    "Tab Prior Prior               | #0affff"
    "Tab ctrl+a 3 3 6 6 c c Return | #3366cc"
)
for step in "${typing_steps[@]}"; do
    IFS='|' read -r keys want <<<"$step"
    read -r -a keys <<<"$keys"
    press "${keys[@]}"
    expect_background "${want// /}" "${keys[*]}"
done

# The value fields' pixels, one digest each, from one reading of the screen.
place_controls "$control_table" "$x" "$y"
field_digests() {
    local field boxes=()
    for field in Text0 Text1 Text2 Text3 Text4 Text5 Text6; do
        boxes+=(${place[$field]})
    done
    ask screen digests "${boxes[@]}"
}

# Prints how many of the value fields differ between two lists of digests.
changed_fields() {
    paste <(tr ' ' '\n' <<<"$1") <(tr ' ' '\n' <<<"$2") | awk '$1 != $2' | wc -l
}

# Picks from the window, with the focus on the blue slider: the keys that start the pick, how
# it ends (a click where the pointer waits, over the picture), the colour it leaves, how many
# of the seven value fields that changes (the picked pixels differ from the colour before in
# every component), and a key for the slider with the colour it makes then: the keyboard is the
# window's again. The menu's last entry is the pick: a disabled one would start none.
a=$(picture_pixel 150 650) b=$(picture_pixel 900 680)
pick_steps=(
    "Menu Up Return | 150 650 | click      | $a         | 7 | Home  | ${a:0:5}00"
    "ctrl+p         | 900 680 | key Escape | ${a:0:5}00 | 0 | Prior | ${a:0:5}05"
    "ctrl+p         | 900 680 | click      | $b         | 7 | End   | ${b:0:5}ff"
)
press Tab Tab
for step in "${pick_steps[@]}"; do
    IFS='|' read -r keys spot end picked fields key after <<<"$step"
    fields=${fields// /}
    before=$(field_digests)
    read -r -a keys <<<"$keys"
    read -r -a end <<<"$end"
    read -r spot_x spot_y <<<"$spot"
    picked=${picked// /} key=${key// /} after=${after// /}
    ((spot_x < x || spot_x >= x + 123 || spot_y < y || spot_y >= y + 195)) ||
        fail "the window covers $spot_x,$spot_y"
    point_at "$spot_x" "$spot_y"
    calls=$(calls_to "${picker_call[@]}")
    if [[ ${keys[0]} == Menu ]]; then
        # Keys for the menu go to it once it shows, as a user sees it before going on.
        before=$(covered_box)
        press Menu
        wait_long eval '[[ "$(covered_box)" != "$before" ]]' || fail "the Menu key opened no menu"
        keys=("${keys[@]:1}")
    fi
    press "${keys[@]}"
    wait_for_picker $((calls + 1))
    case ${end[0]} in
        click) point click ;;
        key) press "${end[@]:1}" ;;
    esac
    expect_background "$picked" "${keys[*]}, ${end[*]} at $spot"
    changed=$(changed_fields "$before" "$(field_digests)")
    ((changed == fields)) || fail "${keys[*]}, ${end[*]}: $changed value fields changed, not $fields"
    press "$key"
    expect_background "$after" "${keys[*]}, ${end[*]}, then $key: the keyboard is not on the slider"
done

# The window's own copy, read by a native Wayland program: Ctrl+C on the slider copies the
# code. (GNOME's reader must take the focus, and the picture, full screen, then covers the
# window: the menu's copy is read there from the window under XWayland.)
code=$(tr a-f A-F <<<"${b:1:4}ff")
press ctrl+c
expect_clipboard "$code" "Ctrl+C in the window"
kill -0 "$window_pid" 2>/dev/null || fail "the program ended: $(cat "$scratch/quorvel.log")"
kill "$window_pid"
wait "$window_pid" 2>/dev/null || true

# GNOME only: the window on X, under XWayland, where the program cannot read the screen and the
# portal's picker must sit above the window it names: "x11:" and its X id. The focus starts on
# the colour button, where Ctrl+P picks too.
[[ $desktop == gnome ]] || exit 0
portal_calls=$(calls_to org.freedesktop.portal.Screenshot PickColor)
open_window QT_QPA_PLATFORM=xcb
x_window=$(xdotool search --all --onlyvisible --pid "$window_pid" --name '^Quorvel$' | head -n1)
[[ -n $x_window ]] || fail "no X window of Quorvel's"
point_at 150 650
calls=$(calls_to "${picker_call[@]}")
press ctrl+p
wait_for_picker $((calls + 1))
point click
expect_background "$(picture_pixel 150 650)" "a pick under XWayland"
(($(calls_to org.freedesktop.portal.Screenshot PickColor) == portal_calls + 1)) ||
    fail "the pick under XWayland did not go through the portal once"
parent=$(grep -A1 "interface=org.freedesktop.portal.Screenshot; member=PickColor$" \
    "$scratch/calls.log" | tail -n1 | xargs)
[[ $parent == "string x11:$(printf %x "$x_window")" ]] ||
    fail "the portal was told the window is '$parent', not x11:$(printf %x "$x_window")"
# The menu's third entry copies the colour as #RRGGBB.
before=$(covered_box)
press Menu
wait_long eval '[[ "$(covered_box)" != "$before" ]]' || fail "the Menu key opened no menu"
press Down Down Down Return
expect_clipboard "#$(picture_pixel 150 650 | tr a-f A-F | tr -d '#')" \
    "the menu's copy of #RRGGBB under XWayland"
