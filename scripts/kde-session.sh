# Sourced after scripts/x-server.sh by the scripts that run the program on KDE Plasma's
# compositor, headless: KWin on its virtual backend (OpenGL on llvmpipe, so that its effects,
# the colour picker among them, run), the desktop portal with KDE's back-end, a pointer and a
# keyboard, and the screen read back through the portal's screenshot.
# Every process started here goes into `pids`, so begin_private_session's exit trap ends it.

source "$(dirname "${BASH_SOURCE[0]}")/desktop-session.sh"

# Starts KWin with one output of SIZE (1024x768 unless said) and the session bus its portal
# back-end starts on, and exports WAYLAND_DISPLAY (an absolute path), DBUS_SESSION_BUS_ADDRESS
# and XDG_CURRENT_DESKTOP for the clients that follow; sets `kwin_pid`. Then starts the input
# agent `input` (tests/desktop/fake_input, FAKE_INPUT) and the screen reader `screen`.
# KWin runs as `nobody` in a folder of its own inside SCRATCH-DIR, from a copy: the installed
# one carries file capabilities, which exec refuses here, and the copy carries none. Its
# fake-input protocol and its screenshot interface are open to clients that no desktop file
# grants them, as the tests' input and screen reader need (KDE's portal back-end shows its
# screenshot dialog even when told not to ask). The clients get XDG_RUNTIME_DIR, a folder of
# their own, SCRATCH-DIR/client. With `x11` as MODE, KWin starts Xwayland too, and DISPLAY is
# exported: Xwayland, KWin's user's, lets in that user alone, who lets the tests' user in too.
# Usage: start_kde SCRATCH-DIR FAKE_INPUT [SIZE] [MODE]
start_kde() {
    local scratch=$1 fake_input=$2 size=${3:-1024x768} mode=${4:-wayland} runtime x11=()
    runtime=$(compositor_folder "$scratch" kde nobody) || return 1
    cp /usr/bin/kwin_wayland "$runtime/" && chown nobody "$runtime/kwin_wayland" || return 1
    mkdir -m 700 "$scratch/client"
    export XDG_RUNTIME_DIR="$scratch/client" XDG_CURRENT_DESKTOP=KDE
    # The back-end is a Qt 5 program: on the bus it starts from, it must find the compositor.
    start_desktop_bus "$scratch" org.freedesktop.portal.Desktop \
        org.freedesktop.impl.portal.desktop.kde org.freedesktop.impl.portal.PermissionStore -- \
        WAYLAND_DISPLAY="$runtime/wayland-quorvel" XDG_CURRENT_DESKTOP=KDE \
        QT_QPA_PLATFORM=wayland || return 1
    if [[ $mode == x11 ]]; then
        # Xwayland's sockets go in /tmp/.X11-unix, where KWin's user must be able to write.
        [[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix
        x11=(--xwayland "sh -c 'xhost +si:localuser:$(id -un) && echo \$DISPLAY >$runtime/x11-env'")
    fi
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        setpriv --reuid=nobody --regid=nogroup --clear-groups \
        "$runtime/kwin_wayland" --virtual --socket wayland-quorvel --width "${size%x*}" \
        --height "${size#*x}" "${x11[@]}" >"$scratch/kwin.log" 2>&1 &
    pids+=($!)
    kwin_pid=$!
    export WAYLAND_DISPLAY="$runtime/wayland-quorvel"
    wait_long test -S "$WAYLAND_DISPLAY" &&
        wait_long bus_has org.kde.KWin || {
        echo "KWin did not start: $(tail -n5 "$scratch/kwin.log")" >&2
        return 1
    }
    if [[ $mode == x11 ]]; then
        wait_long test -s "$runtime/x11-env" || {
            echo "KWin started no Xwayland: $(tail -n5 "$scratch/kwin.log")" >&2
            return 1
        }
        read -r DISPLAY <"$runtime/x11-env"
        export DISPLAY
    fi
    # KWin lets a client have fake input only where it can read which program the client is:
    # one of its own user's. The helper runs as KWin's user, from a copy it may read.
    cp "$fake_input" "$runtime/fake_input" && chown nobody "$runtime/fake_input" || return 1
    start_agent input setpriv --reuid=nobody --regid=nogroup --clear-groups \
        "$runtime/fake_input" && start_screen_reader --kwin
}

# Sends COMMAND to the pointer and fails (with the caller's `fail`) unless it is done.
# Usage: point COMMAND   (move X Y, click [right], ...: see tests/desktop/fake_input.cpp)
point() {
    act input "$@"
}

# Presses each KEY in turn (key names as xkbcommon has them: Tab, Prior, a; shift+Tab, ctrl+a).
# Usage: press KEY...
press() {
    act input key "$@"
}
