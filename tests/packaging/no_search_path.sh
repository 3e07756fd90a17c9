#!/usr/bin/env bash
# Each ELF file named carries no RPATH and no RUNPATH: the loader finds its libraries where the
# system keeps them, never in a folder of the binary's (an empty entry is the current folder).
# Usage: no_search_path.sh FILE...
set -euo pipefail

status=0
for file in "$@"; do
    [[ -f "$file" ]] || { echo "FAIL: no file $file" >&2; status=1; continue; }
    if paths=$(readelf --dynamic --wide "$file" | grep -E '\((RPATH|RUNPATH)\)'); then
        echo "FAIL: $file has a library search path:" >&2
        echo "$paths" >&2
        status=1
    fi
done
exit "$status"
