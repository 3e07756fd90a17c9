#!/usr/bin/env bash
# quorvel.conf as programs meet it on disk: none yet, unknown words, a damaged file, a folder
# where the file should be, a folder that cannot be written; and two programs changing the
# choice at the same moment, many times over.
# Usage: copy_choice_file_test.sh COPY_CHOICE_TOOL
set -euo pipefail

tool=$1
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT
# Another user runs in here below.
chmod 755 "$scratch"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

defaults="decimal code hex rgb hsl oklch"

# Runs the tool on config folder CONFIG with CHANGES; sets `status`, `listed`, `shortcut`
# and `warnings` (its lines on stderr).
# Usage: run CONFIG [PREFIX...] -- CHANGES...
run() {
    local config=$1 prefix=()
    shift
    while [[ $1 != -- ]]; do
        prefix+=("$1")
        shift
    done
    shift
    status=0
    XDG_CONFIG_HOME=$config "${prefix[@]}" "$tool" "$@" >"$scratch/out" 2>"$scratch/err" ||
        status=$?
    listed=$(sed -n 1p "$scratch/out")
    shortcut=$(sed -n 2p "$scratch/out")
    warnings=$(wc -l <"$scratch/err")
}

# None yet: the defaults, and a change makes the file.
run "$scratch/new" -- +lab =hex
[[ $status == 0 && $listed == "$defaults lab" && $shortcut == hex && $warnings == 0 ]] ||
    fail "a new file: $status '$listed' '$shortcut' $(cat "$scratch/err")"
run "$scratch/new" --
[[ $listed == "$defaults lab" && $shortcut == hex ]] || fail "read back: '$listed' '$shortcut'"
grep -qx 'menu=decimal, code, hex, rgb, hsl, oklch, lab' "$scratch/new/quorvel/quorvel.conf" ||
    fail "the file holds $(cat "$scratch/new/quorvel/quorvel.conf")"

# Words of no format are kept, for a format of the user's own that comes back.
mkdir -p "$scratch/unknown/quorvel"
printf '[copy]\nmenu=hex, mine\nshortcut=mine\n[other]\nkept=yes\n' \
    >"$scratch/unknown/quorvel/quorvel.conf"
run "$scratch/unknown" -- -hex
[[ $listed == "mine" && $shortcut == mine && $warnings == 0 ]] ||
    fail "unknown words: '$listed' '$shortcut'"
grep -qx 'kept=yes' "$scratch/unknown/quorvel/quorvel.conf" || fail "another key was lost"

# Damaged: the defaults, one line, the change for the session, the file as it was.
mkdir -p "$scratch/damaged/quorvel"
printf '[copy\nmenu=rgb\n' >"$scratch/damaged/quorvel/quorvel.conf"
before=$(md5sum <"$scratch/damaged/quorvel/quorvel.conf")
run "$scratch/damaged" -- -decimal +lab
[[ $status == 0 && $listed == "code hex rgb hsl oklch lab" && $warnings == 1 ]] ||
    fail "damaged: $status '$listed' $(cat "$scratch/err")"
grep -q 'quorvel.conf is damaged: the default copy formats apply' "$scratch/err" ||
    fail "damaged: $(cat "$scratch/err")"
[[ $(md5sum <"$scratch/damaged/quorvel/quorvel.conf") == "$before" ]] || fail "damaged: rewritten"

# A folder where the file should be.
mkdir -p "$scratch/folder/quorvel/quorvel.conf"
run "$scratch/folder" -- +lab
[[ $status == 0 && $listed == "$defaults lab" && $warnings == 1 ]] ||
    fail "a folder: $status '$listed' $(cat "$scratch/err")"

# A folder that cannot be written, as another user than root.
if ((EUID == 0)); then
    mkdir -p "$scratch/locked/quorvel"
    chmod 555 "$scratch/locked/quorvel"
    run "$scratch/locked" setpriv --reuid=65534 --regid=65534 --clear-groups -- +lab -hex
    [[ $status == 0 && $listed == "decimal code rgb hsl oklch lab" && $warnings == 1 ]] ||
        fail "read-only: $status '$listed' $(cat "$scratch/err")"
fi

# Two programs at once, each listing forty formats of its own one by one: none is lost.
mkdir -p "$scratch/shared"
first=() second=()
for i in $(seq 1 40); do
    first+=("+a$i")
    second+=("+b$i")
done
XDG_CONFIG_HOME=$scratch/shared "$tool" "${first[@]}" >/dev/null 2>"$scratch/first-err" &
first_pid=$!
XDG_CONFIG_HOME=$scratch/shared "$tool" "${second[@]}" >/dev/null 2>"$scratch/second-err" &
second_pid=$!
wait "$first_pid" || fail "the first writer failed"
wait "$second_pid" || fail "the second writer failed"
run "$scratch/shared" --
count=$(wc -w <<<"$listed")
[[ $count == 86 && -z $(cat "$scratch/first-err" "$scratch/second-err") ]] ||
    fail "two writers: $count words listed: $listed $(cat "$scratch"/*-err)"

((failures == 0)) || exit 1
echo "copy_choice_file: all passed"
