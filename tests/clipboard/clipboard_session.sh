# Sourced by the clipboard tests after tests/window/e2e_session.sh: the serving processes that
# `quorvel --pick --copy` leaves behind, found by their program (SERVER, set by the caller) and
# the display they serve, read off their connection (ss, from iproute2). They are never ended
# here: each ends with its display, which the session's exit ends.

# Prints the path that the display server at the other end of process PID's connection listens
# on: an X server's socket, or a Wayland compositor's. The serving process holds one connection,
# to the display it took the clipboard on, whichever it was given first.
# Usage: served_path PID
served_path() {
    local peer
    peer=$(ss -xpn 2>/dev/null | awk -v owner="pid=$1," 'index($0, owner) { print $8; exit }')
    [[ -n $peer ]] && ss -xn 2>/dev/null | awk -v inode="$peer" '$6 == inode { print $5; exit }'
    return 0
}

# Whether PATH is where DISPLAY-NAME listens: the X display :N at /tmp/.X11-unix/XN (or its
# abstract twin), a Wayland socket at its absolute path or by its name in a runtime folder.
# Usage: listens_for PATH DISPLAY-NAME
listens_for() {
    local path=${1#@} name=$2
    if [[ $name == :* ]]; then
        name=${name#:}
        [[ $path == "/tmp/.X11-unix/X${name%%.*}" ]]
    else
        [[ -n $path && ($path == "$name" || $path == */"$name") ]]
    fi
}

# Prints the process id of each serving process on DISPLAY-NAME, one a line.
# Usage: servers_on DISPLAY-NAME
servers_on() {
    local proc
    for proc in /proc/[0-9]*; do
        [[ $(readlink "$proc/exe" 2>/dev/null) == "$server" ]] || continue
        listens_for "$(served_path "${proc#/proc/}")" "$1" && echo "${proc#/proc/}"
    done
    return 0
}

# Waits until exactly COUNT serving processes are on DISPLAY-NAME; fails with WHAT otherwise.
# Usage: expect_servers COUNT DISPLAY-NAME WHAT
expect_servers() {
    local count=$1 display=$2
    wait_for eval '[[ $(servers_on "$display" | wc -l) == "$count" ]]' ||
        fail "$3: $(servers_on "$display" | wc -l) clipboard processes, not $count"
}

# Runs `quorvel --pick --copy ARGS...` in the background as a script takes its output,
# c=$(quorvel ...), which returns only once every process holding its stdout has closed it:
# `copy_status` and `copied` are set by finish_copy.
# Usage: start_copy ARGS...
start_copy() {
    timeout 20 bash -c 'c=$("$@" 2>"'"$scratch"'/err"); s=$?; printf %s "$c"; exit $s' \
        copy "$quorvel" --pick --copy "$@" >"$scratch/copied" &
    copier=$!
}
finish_copy() {
    copy_status=0
    wait "$copier" || copy_status=$?
    copied=$(cat "$scratch/copied")
}
