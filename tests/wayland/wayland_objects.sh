# Sourced by the tests under a wlroots compositor.

# Every object made on the compositor in LOG (libwayland's WAYLAND_DEBUG=client log) was
# destroyed: as many destroy (or release) requests of each interface as objects made of it.
# The registry, the compositor and shared memory have no such request, and callbacks end by
# themselves. KIND is an interface that must have been made, lest nothing was checked.
# Usage: expect_every_object_destroyed LOG KIND
expect_every_object_destroyed() {
    local log=$1 kind=$2 made destroyed
    made=$(sed -n -e 's/.*-> .*new id \([a-z_0-9]*\)@.*/\1/p' \
        -e 's/.*-> wl_registry@[0-9]*\.bind([0-9]*, "\([a-z_0-9]*\)".*/\1/p' "$log" |
        grep -vxE 'wl_registry|wl_compositor|wl_shm|wl_callback|\[unknown\]' | sort | uniq -c)
    destroyed=$(sed -n 's/.*-> \([a-z_0-9]*\)@[0-9]*\.\(destroy\|release\)().*/\1/p' "$log" |
        sort | uniq -c)
    grep -q "$kind" <<<"$made" || fail "no $kind was made"
    [[ "$made" == "$destroyed" ]] || fail "made: $made; destroyed: $destroyed"
}
