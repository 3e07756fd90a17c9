# Sourced by desktop_test.sh once the desktop, its picker and the picture are up:
# `quorvel --pick --copy` on the desktop, as a key binding runs it, with the desktop's own
# pointer and keyboard, and the clipboard read back by a native Wayland client. KWin offers
# data-control, through which wl-paste reads; GNOME Shell offers none, and only the focused
# window may read there: the picture, a GTK window, reads it. KDE is served through
# data-control, GNOME through a window of the serving process's own that takes the focus for
# a moment. Each case: a click copies the pixel's text in the default format and in rgb, still
# there a second later; another program copying ends the serving process; Escape leaves the
# clipboard as it was; and the program on X, under XWayland, read by the same Wayland reader.
# Needs from the caller: quorvel, server (the serving program's real path), desktop,
# point_at, park_pointer, wait_for_picker, picker_call, rgb_text.

source "$(dirname "${BASH_SOURCE[0]}")/../clipboard/clipboard_session.sh"

# Prints the clipboard's text as a native Wayland program reads it. On GNOME the picture must
# have the focus first: a click on it, where the pointer waits, gives it.
clipboard_text() {
    if [[ $desktop == kde ]]; then
        timeout 10 wl-paste --no-newline 2>/dev/null || true
        return
    fi
    [[ "$(ask picture focus)" == focused ]] || {
        park_pointer
        point click
        wait_long eval '[[ "$(ask picture focus)" == focused ]]' ||
            fail "the picture did not take the focus to read the clipboard"
    }
    ask picture paste
}

# Waits until a native Wayland program reads TEXT from the clipboard; fails with WHAT.
# Usage: expect_clipboard TEXT WHAT
expect_clipboard() {
    local want=$1
    wait_long eval '[[ "$(clipboard_text)" == "$want" ]]' ||
        fail "$2: the clipboard holds '$(clipboard_text)', not '$want'"
}

# Checks that exactly one process serves DISPLAY-NAME's clipboard, and the kind of display it
# holds it on (x11, or wayland for either Wayland way): one process tries every way, so its
# command line names them all, and its connection tells which it took.
# Usage: expect_served_by KIND DISPLAY-NAME WHAT
expect_served_by() {
    local kind=wayland
    expect_servers 1 "$2" "$3"
    [[ $(served_path "$(servers_on "$2")") == *.X11-unix/X* ]] && kind=x11
    [[ $kind == "$1" ]] || fail "$3: the clipboard is served on $kind, not on $1"
}

# Runs `quorvel --pick --copy` with ENVIRONMENT (NAME=VALUE words) and ARGS, ended by ACTION
# (click at X Y, or key KEY) once the desktop's picker has the pointer; sets copy_status and
# copied as clipboard_session.sh's finish_copy does.
# Usage: pick_copy "ACTION" [NAME=VALUE...] [-- ARGS...]
pick_copy() {
    local action calls environment=()
    read -r -a action <<<"$1"
    shift
    while (($# > 0)) && [[ $1 != -- ]]; do
        environment+=("$1")
        shift
    done
    (($# > 0)) && shift
    ((${#environment[@]} == 0)) || local -x "${environment[@]}"
    [[ ${action[0]} == click ]] && point_at "${action[1]}" "${action[2]}"
    calls=$(calls_to "${picker_call[@]}")
    start_copy "$@"
    wait_for_picker $((calls + 1))
    case ${action[0]} in
        click) point click ;;
        key) press "${action[1]}" ;;
    esac
    finish_copy
    park_pointer
}

# How each desktop serves the program on X under XWayland (the kind of display, and the
# display the serving process is on).
case $desktop in
    kde) xwayland_served=(wayland "$WAYLAND_DISPLAY") ;;
    gnome) xwayland_served=(x11 "${DISPLAY-}") ;;
esac

# A click copies the pixel's text, in each format; the later copy takes over from the earlier.
copy_cases=(
    "300 200 | -   | $(picture_colour 300 200)"
    "517 411 | rgb | $(rgb_text 517 411)"
)
for case in "${copy_cases[@]}"; do
    IFS='|' read -r spot format expected <<<"$case"
    format=${format// /} expected=$(xargs <<<"$expected")
    [[ $format == - ]] && format=""
    pick_copy "click $spot" -- ${format:+--format "$format"}
    [[ $copy_status == 0 && $copied == "$expected" ]] ||
        fail "--copy, a click at $spot ${format:+in $format}: status $copy_status, printed '$copied' $(cat "$scratch/err")"
    expect_served_by wayland "$WAYLAND_DISPLAY" "a copy at $spot"
    expect_clipboard "$expected" "a copy at $spot"
done
sleep 1
expect_clipboard "$(rgb_text 517 411)" "a second after the copy"

# Another program copying ends the serving process; a cancelled pick then leaves its text.
[[ "$(ask picture copy another text)" == ok ]] || fail "the picture could not copy"
expect_servers 0 "$WAYLAND_DISPLAY" "after another program copied"
expect_clipboard "another text" "another program's copy"
pick_copy "key Escape"
[[ $copy_status == 1 && -z $copied ]] ||
    fail "--copy cancelled with Escape: status $copy_status, printed '$copied'"
expect_servers 0 "$WAYLAND_DISPLAY" "after Escape"
expect_clipboard "another text" "after Escape"

# The program on X, as under XWayland (where the desktop has it). GNOME hands the X clipboard
# on to its Wayland programs; KWin only while an X window has the focus, and the program serves
# through data-control there.
[[ -n ${DISPLAY-} ]] || return 0
expected=$(picture_colour 150 650)
pick_copy "click 150 650" QT_QPA_PLATFORM=xcb
[[ $copy_status == 0 && $copied == "$expected" ]] ||
    fail "--copy under XWayland: status $copy_status, printed '$copied' $(cat "$scratch/err")"
expect_served_by "${xwayland_served[@]}" "a copy under XWayland"
expect_clipboard "$expected" "a copy under XWayland"
[[ "$(ask picture copy a third text)" == ok ]] || fail "the picture could not copy"
expect_servers 0 "${xwayland_served[1]}" "after another program copied over the copy under XWayland"
