#!/usr/bin/env bash
# `cmake --install` into a DESTDIR lays exactly the files in installed-files.txt beside this
# script, no more and no fewer.
# Usage: install_test.sh BUILD-DIR
set -euo pipefail

build=$1
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
(cd "$scratch/root" && find . -type f -printf '%P\n' | sort) >"$scratch/laid"
sort "$(dirname "${BASH_SOURCE[0]}")/installed-files.txt" >"$scratch/expected"
if ! diff -u "$scratch/expected" "$scratch/laid"; then
    echo "FAIL: the install does not lay exactly the expected files" >&2
    exit 1
fi
# Each icon is the size its folder says.
for png in "$scratch"/root/usr/share/icons/hicolor/*x*/apps/*.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [[ "${width}x${height}" == "$size" ]] || { echo "FAIL: $png is ${width}x${height}" >&2; exit 1; }
done
