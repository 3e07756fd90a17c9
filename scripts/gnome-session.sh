# Sourced after scripts/x-server.sh by the scripts that run the program on GNOME, headless:
# GNOME Shell with one virtual monitor, the desktop portal with GNOME's back-end, a pointer and
# a keyboard through Mutter's remote desktop interface, and the screen read back through the
# portal's screenshot.
# Every process started here goes into `pids`, so begin_private_session's exit trap ends it.

source "$(dirname "${BASH_SOURCE[0]}")/desktop-session.sh"

# Starts GNOME Shell with a virtual monitor of SIZE (1024x768 unless said), the session bus
# its portal back-end starts on and a system bus of its own (it asks there for logind and the
# accounts service, and does without them), and exports WAYLAND_DISPLAY (an absolute path),
# DBUS_SESSION_BUS_ADDRESS and XDG_CURRENT_DESKTOP for the clients that follow; sets
# `gnome_pid`. With `x11` as MODE, Xwayland starts when a client of X first connects, and DISPLAY
# is exported too. Then starts the agent `input`, which both reads the screen and drives the
# pointer and keyboard (tests/desktop/desktop_driver.py), and leaves the overview that GNOME
# Shell starts in. GNOME Shell runs as `nobody` in a folder of its own inside SCRATCH-DIR; the
# clients get XDG_RUNTIME_DIR, a folder of their own, SCRATCH-DIR/client.
# Usage: start_gnome SCRATCH-DIR [SIZE] [MODE]
start_gnome() {
    local scratch=$1 size=${2:-1024x768} mode=${3:-wayland} runtime x11=(--no-x11)
    runtime=$(compositor_folder "$scratch" gnome nobody) || return 1
    mkdir -m 700 "$scratch/client"
    export XDG_RUNTIME_DIR="$scratch/client" XDG_CURRENT_DESKTOP=GNOME
    start_desktop_bus "$scratch" org.freedesktop.portal.Desktop \
        org.freedesktop.impl.portal.desktop.gnome org.freedesktop.impl.portal.PermissionStore -- \
        WAYLAND_DISPLAY="$runtime/wayland-quorvel" XDG_CURRENT_DESKTOP=GNOME || return 1
    start_system_bus "$scratch" || return 1
    if [[ $mode == x11 ]]; then
        x11=()
        # Mutter's X sockets go in /tmp/.X11-unix, where root made the folder: its user must be
        # able to write there.
        [[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix
    fi
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        XDG_SESSION_TYPE=wayland setpriv --reuid=nobody --regid=nogroup --clear-groups \
        gnome-shell --headless --wayland "${x11[@]}" --virtual-monitor "$size" \
        --wayland-display wayland-quorvel >"$scratch/gnome-shell.log" 2>&1 &
    pids+=($!)
    gnome_pid=$!
    export WAYLAND_DISPLAY="$runtime/wayland-quorvel"
    wait_long bus_has org.gnome.Mutter.RemoteDesktop &&
        wait_long bus_has org.gnome.Shell.Screenshot || {
        echo "GNOME Shell did not start: $(tail -n5 "$scratch/gnome-shell.log")" >&2
        return 1
    }
    if [[ $mode == x11 ]]; then
        # Mutter names the display it listens on, and its key to it, before Xwayland starts.
        wait_long grep -q "Using public X11 display" "$scratch/gnome-shell.log" &&
            wait_long eval 'compgen -G "$runtime/.mutter-Xwaylandauth.*"' >/dev/null || {
            echo "GNOME Shell has no X display: $(tail -n5 "$scratch/gnome-shell.log")" >&2
            return 1
        }
        DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' \
            "$scratch/gnome-shell.log" | head -n1)
        XAUTHORITY=$(compgen -G "$runtime/.mutter-Xwaylandauth.*" | head -n1)
        export DISPLAY XAUTHORITY
    fi
    allow_screenshots && start_agent input "$desktop_tests/desktop_driver.py" --mutter "$size" ||
        return 1
    agent_in[screen]=${agent_in[input]} agent_out[screen]=${agent_out[input]}
    # It starts in the overview, where windows are drawn small: Escape leaves it.
    press Escape
}

# Sends COMMAND to the pointer and fails (with the caller's `fail`) unless it is done.
# Usage: point COMMAND   (move X Y, click [right], ...: see tests/desktop/desktop_driver.py)
point() {
    act input "$@"
}

# Presses each KEY in turn (key names as GDK has them: Tab, Prior, a; shift+Tab, ctrl+a).
# Usage: press KEY...
press() {
    act input key "$@"
}
