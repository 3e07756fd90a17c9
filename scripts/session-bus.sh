# Sourced by scripts/x-server.sh and scripts/desktop-session.sh: the D-Bus buses a private
# session starts. Without one of its own, a Qt program autolaunches a session bus that outlives
# it, and a desktop's portal would find the machine's. Each bus goes into `pids`, so
# begin_private_session's exit trap ends it; its socket, address and log stay in the scratch
# folder.

# Starts COMMAND, a dbus-daemon command line (behind `env` where its environment matters), in
# the foreground and printing its address; waits for the address and exports it as VARIABLE.
# The address and the log are SCRATCH-DIR/NAME-address and SCRATCH-DIR/NAME.log.
# Usage: start_bus SCRATCH-DIR NAME VARIABLE COMMAND...
start_bus() {
    local scratch=$1 name=$2 variable=$3
    shift 3
    "$@" --nofork --nopidfile --print-address=3 3>"$scratch/$name-address" \
        2>"$scratch/$name.log" &
    pids+=($!)
    if ! wait_for test -s "$scratch/$name-address"; then
        echo "dbus-daemon ($name) did not start: $(cat "$scratch/$name.log")" >&2
        return 1
    fi
    export "$variable=$(head -n1 "$scratch/$name-address")"
}

# Starts a private session bus for the programs the caller starts and exports its address. It
# starts no service on demand (session-bus.conf), and its socket is in SCRATCH-DIR.
# Usage: start_session_bus SCRATCH-DIR
start_session_bus() {
    local scratch=$1
    start_bus "$scratch" bus DBUS_SESSION_BUS_ADDRESS \
        dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" \
        --address="unix:dir=$scratch"
}

# Starts the session bus of a real desktop and exports its address. Unlike the other test
# buses it starts services on demand, as the desktop's own does: the portal's front-end and the
# back-ends named, from the machine's service files, linked into a folder of the session's own so
# that nothing else starts (no document portal, which would mount a file system). Activated
# services inherit the bus's environment, so it must hold what they need to reach the desktop:
# pass it as NAME=VALUE words. The bus and what it starts run as the caller (a portal must see
# its callers' /proc entries), with HOME in the scratch folder; the compositor, another user,
# may connect too.
# Usage: start_desktop_bus SCRATCH-DIR SERVICE... -- NAME=VALUE...
start_desktop_bus() {
    local scratch=$1
    shift
    mkdir "$scratch/services" "$scratch/home"
    while (($# > 0)) && [[ $1 != -- ]]; do
        ln -s "/usr/share/dbus-1/services/$1.service" "$scratch/services/" || return 1
        shift
    done
    shift
    cat >"$scratch/desktop-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$scratch</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$scratch/services</servicedir>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    start_bus "$scratch" bus DBUS_SESSION_BUS_ADDRESS \
        env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS HOME="$scratch/home" \
        XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" XDG_STATE_HOME="$scratch/home/state" \
        XDG_CONFIG_HOME="$scratch/home/config" "$@" \
        dbus-daemon --config-file="$scratch/desktop-bus.conf"
}

# Starts a system bus of the session's own, after start_desktop_bus and with the same policy
# but no services, and exports its address.
# Usage: start_system_bus SCRATCH-DIR
start_system_bus() {
    local scratch=$1
    sed -e 's|<type>session</type>|<type>system</type>|' -e '/<servicedir>/d' \
        -e "s|unix:dir=$scratch|unix:dir=$scratch/system|" "$scratch/desktop-bus.conf" \
        >"$scratch/system-bus.conf"
    mkdir "$scratch/system"
    start_bus "$scratch" system-bus DBUS_SYSTEM_BUS_ADDRESS \
        dbus-daemon --config-file="$scratch/system-bus.conf"
}
