#!/usr/bin/env bash
# `cmake --install` into a DESTDIR lays exactly these files, no more and no fewer.
# Usage: install_test.sh BUILD-DIR
set -euo pipefail

build=$1
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
(cd "$scratch/root" && find . -type f -printf '%P\n' | sort) >"$scratch/laid"
sort >"$scratch/expected" <<'FILES'
usr/bin/quorvel
usr/share/applications/io.quorvel.Quorvel.desktop
usr/share/doc/quorvel/changelog.gz
usr/share/doc/quorvel/copyright
usr/share/icons/hicolor/128x128/apps/io.quorvel.Quorvel.png
usr/share/icons/hicolor/16x16/apps/io.quorvel.Quorvel.png
usr/share/icons/hicolor/24x24/apps/io.quorvel.Quorvel.png
usr/share/icons/hicolor/256x256/apps/io.quorvel.Quorvel.png
usr/share/icons/hicolor/32x32/apps/io.quorvel.Quorvel.png
usr/share/icons/hicolor/48x48/apps/io.quorvel.Quorvel.png
usr/share/icons/hicolor/64x64/apps/io.quorvel.Quorvel.png
usr/share/icons/hicolor/scalable/apps/io.quorvel.Quorvel.svg
usr/share/man/man1/quorvel.1.gz
usr/share/metainfo/io.quorvel.Quorvel.metainfo.xml
FILES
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
