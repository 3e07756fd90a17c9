#!/usr/bin/env bash
# The recent colours' file as programs meet it on disk: a missing folder, a corrupt file, a
# folder where the file should be, a read-only folder, an unreadable file, a 10 MB file; two
# programs changing it in turn; and a write cut off between its new file and the rename.
# Usage: recent_colours_file_test.sh RECENT_COLOURS_TOOL
set -euo pipefail

tool=$1
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT
# Another user runs in here below.
chmod 755 "$scratch"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# As root every folder is writable, so the tool runs as nobody wherever a permission counts.
as_user=()
if ((EUID == 0)); then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
give_to_user() {
    if ((EUID == 0)); then chown -R 65534:65534 "$@"; fi
}

# Runs the tool on state folder STATE with CHANGES; sets `status`, `printed` (the list it
# holds, on one line) and `warnings` (its lines on stderr).
# Usage: run STATE [PREFIX...] -- CHANGES...
run() {
    local state=$1 prefix=()
    shift
    while [[ $1 != -- ]]; do
        prefix+=("$1")
        shift
    done
    shift
    status=0
    XDG_STATE_HOME=$state "${prefix[@]}" "$tool" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    printed=$(tr '\n' ' ' <"$scratch/out" | sed 's/ $//')
    warnings=$(wc -l <"$scratch/err")
}

# The file's lines on one line, or what it is if it is no file.
file_of() {
    local file=$1/quorvel/recent-colours
    if [[ -d $file ]]; then
        echo "folder"
    elif [[ -f $file ]]; then
        tr '\n' ' ' <"$file" | sed 's/ $//'
    else
        echo "none"
    fi
}

# What the file is, to tell whether it changed: a checksum, "folder" or "none".
sum_of() {
    local file=$1/quorvel/recent-colours
    if [[ -d $file ]]; then
        echo "folder"
    elif [[ -f $file ]]; then
        cksum <"$file"
    else
        echo "none"
    fi
}

# A state folder set up as each case needs it, with the file's first state in it.
make_state() {
    local kind=$1 state=$2
    local folder=$state/quorvel
    case $kind in
        missing) ;;  # not even the state folder
        empty_folder) mkdir -p "$folder" ;;
        corrupt)
            mkdir -p "$folder"
            printf 'junk\n#4a90d9\r\n\0\xff\xfe\n#FF8000 \nrgb(1, 2, 3)\n#4A90D9\n#12345\n' \
                >"$folder/recent-colours"
            ;;
        folder_as_file) mkdir -p "$folder/recent-colours" ;;
        read_only_folder)
            mkdir -p "$folder"
            printf '#102030\n' >"$folder/recent-colours"
            give_to_user "$state"
            chmod 555 "$folder"
            ;;
        unreadable_file)
            mkdir -p "$folder"
            printf '#102030\n' >"$folder/recent-colours"
            give_to_user "$state"
            chmod 000 "$folder/recent-colours"
            ;;
        ten_megabytes)
            # A colour at the start, one past the first 64 KiB, and lines of junk around them.
            mkdir -p "$folder"
            {
                printf '#4A90D9\n'
                head -c 70000 /dev/zero | tr '\0' 'x'
                printf '\n#FF8000\n'
                head -c 10485760 < <(yes 'not a colour')
            } >"$folder/recent-colours"
            ;;
        *) fail "no state $kind" ;;
    esac
}

# kind | as | changes | list held | lines on stderr | file afterwards ("=": as it was)
while IFS='|' read -r kind as changes held lines after; do
    read -r kind <<<"$kind"
    read -r as <<<"$as"
    case_number=$((${case_number:-0} + 1))
    state=$scratch/$case_number/state
    mkdir "$scratch/$case_number"
    chmod 755 "$scratch/$case_number"
    make_state "$kind" "$state"
    before=$(sum_of "$state")
    prefix=()
    [[ $as == user ]] && prefix=("${as_user[@]}")
    read -ra change_list <<<"$changes"
    run "$state" "${prefix[@]}" -- "${change_list[@]}"
    read -r held <<<"$held"
    read -r lines <<<"$lines"
    read -r after <<<"$after"
    [[ $status == 0 ]] || fail "$kind: status $status: $(cat "$scratch/err")"
    [[ $printed == "$held" ]] || fail "$kind ($changes): holds '$printed', not '$held'"
    [[ $warnings == "$lines" ]] || fail "$kind: $warnings lines on stderr, not $lines: $(cat "$scratch/err")"
    if [[ $after == "=" ]]; then
        [[ $(sum_of "$state") == "$before" ]] || fail "$kind ($changes): the file changed"
    else
        [[ $(file_of "$state") == "$after" ]] ||
            fail "$kind ($changes): the file is '$(file_of "$state")', not '$after'"
    fi
    if [[ $kind == missing ]]; then
        [[ $(stat -c %a "$state" "$state/quorvel") == $'700\n700' ]] ||
            fail "the folders made are not the user's alone: $(stat -c %a "$state" "$state/quorvel")"
    fi
    if ((lines > 0)); then
        grep -q "^quorvel: .*recent-colours" "$scratch/err" ||
            fail "$kind: the warning does not name the file: $(cat "$scratch/err")"
    fi
done <<'CASES'
missing          | self | #4A90D9                       | #4A90D9                 | 0 | #4A90D9
empty_folder     | self |                               |                         | 0 | none
empty_folder     | self | #4A90D9 #ff8000 #4A90D9       | #4A90D9 #FF8000         | 0 | #4A90D9 #FF8000
empty_folder     | self | #4A90D9 clear                 |                         | 0 |
corrupt          | self |                               | #4A90D9 #FF8000         | 0 | =
corrupt          | self | #000000                       | #000000 #4A90D9 #FF8000 | 0 | #000000 #4A90D9 #FF8000
folder_as_file   | self | #4A90D9 #FF8000 clear #000000 | #000000                 | 1 | folder
read_only_folder | user |                               | #102030                 | 0 | #102030
read_only_folder | user | #4A90D9 #FF8000               | #FF8000 #4A90D9 #102030 | 1 | =
read_only_folder | user | #4A90D9 clear                 |                         | 1 | =
unreadable_file  | user | #4A90D9                       | #4A90D9                 | 1 | =
ten_megabytes    | self |                               | #4A90D9                 | 0 | =
ten_megabytes    | self | #000000                       | #000000 #4A90D9         | 0 | #000000 #4A90D9
CASES

# A full disk: the state folder is a tmpfs of 8 KiB, filled up, mounted over /mnt in a mount
# namespace of the test's own, which ends with the tool and takes the tmpfs with it; nothing is
# ever mounted in the scratch folder.
if unshare --map-root-user --mount true 2>/dev/null; then
    result=$(unshare --map-root-user --mount bash -c '
        mount -t tmpfs -o size=8k tmpfs /mnt || exit 1
        export XDG_STATE_HOME=/mnt
        folder=$XDG_STATE_HOME/quorvel
        mkdir "$folder"
        printf "#102030\n" >"$folder/recent-colours"
        head -c 1M /dev/zero >"$folder/filler" 2>/dev/null
        held=$("$1" "#4A90D9" "#FF8000" 2>"$2" | tr "\n" " ")
        echo "$held| $(tr "\n" " " <"$folder/recent-colours")| $(wc -l <"$2")"
    ' full-disk "$tool" "$scratch/full-disk.err") || fail "no full disk could be made"
    [[ $result == "#FF8000 #4A90D9 #102030 | #102030 | 1" ]] ||
        fail "a full disk: holds, file, lines on stderr: $result"
else
    echo "SKIP: a full disk needs a mount namespace, which this system does not give"
fi

# Two programs in turn on one file: each change is made to what the file holds then, so each
# keeps the other's colours, and a clear is a clear for both.
state=$scratch/shared
while IFS='|' read -r changes held; do
    read -ra change_list <<<"$changes"
    read -r held <<<"$held"
    run "$state" -- "${change_list[@]}"
    [[ $printed == "$held" ]] || fail "in turn, $changes: holds '$printed', not '$held'"
    [[ $(file_of "$state") == "$held" ]] || fail "in turn, $changes: the file holds '$(file_of "$state")'"
done <<'TURNS'
#111111 #222222 | #222222 #111111
#333333         | #333333 #222222 #111111
#111111         | #111111 #333333 #222222
clear           |
#444444         | #444444
TURNS

# A write cut off after its new file is written and before the rename: the process is killed
# at the rename itself. The old list is what stays, and what the next program reads.
state=$scratch/interrupted
run "$state" -- '#4A90D9' '#FF8000'
# (The shell's own word on the killed process goes with the rest of the group's stderr.)
status=$({
    XDG_STATE_HOME=$state strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 \
        -e inject=rename,renameat,renameat2:signal=SIGKILL "$tool" '#000000' >/dev/null 2>&1
    echo $?
} 2>/dev/null)
((status == 128 + 9)) || fail "the write was not cut off at its rename: status $status"
[[ $(file_of "$state") == "#FF8000 #4A90D9" ]] ||
    fail "after a cut-off write the file holds '$(file_of "$state")'"
# The new list had been written whole, beside the old file, when the process died.
leftovers=("$state"/quorvel/recent-colours?*)
((${#leftovers[@]} == 1)) && [[ -f ${leftovers[0]} ]] ||
    fail "no new file beside the old one: $(ls -A "$state/quorvel")"
[[ $(tr '\n' ' ' <"${leftovers[0]}") == "#000000 #FF8000 #4A90D9 " ]] ||
    fail "the new file holds '$(cat "${leftovers[0]}")'"
run "$state" --
[[ $printed == "#FF8000 #4A90D9" && $warnings == 0 ]] ||
    fail "after a cut-off write the next program holds '$printed': $(cat "$scratch/err")"
echo "PASS"
