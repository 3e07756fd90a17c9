# Sourced by the clipboard tests after tests/window/e2e_session.sh: the serving processes that
# `quorvel --pick --copy` leaves behind, found by their program (SERVER, set by the caller) and
# the display they serve. They are never ended here: each ends with its display, which the
# session's exit ends.

# Prints the process id of each serving process on DISPLAY-NAME, one a line.
# Usage: servers_on DISPLAY-NAME
servers_on() {
    local proc args
    for proc in /proc/[0-9]*; do
        [[ $(readlink "$proc/exe" 2>/dev/null) == "$server" ]] || continue
        mapfile -d '' -t args <"$proc/cmdline" 2>/dev/null || continue
        [[ ${args[2]-} == "$1" ]] && echo "${proc#/proc/}"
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
