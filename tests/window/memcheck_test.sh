#!/usr/bin/env bash
# One scripted window session (a few hundred random events and dialog openings) under
# valgrind's memcheck. It fails on any block definitely lost from the program's own code;
# the toolkit's and the system libraries' own allocations are not the program's to free.
# Usage: memcheck_test.sh WINDOW_SOAK
set -euo pipefail

soak=$1
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch" XDG_STATE_HOME="$scratch/state" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --num-callers=50 \
    --suppressions="$(dirname "${BASH_SOURCE[0]}")/qt-once.supp" \
    --log-file="$scratch/memcheck.log" "$soak" 300 --dialogs 20 >/dev/null

# Each loss record is a paragraph; keep those with a frame in the program's namespace.
ours=$(awk -v RS= '/definitely lost/ && /quorvel::/' "$scratch/memcheck.log")
grep -E 'ERROR SUMMARY|definitely lost:' "$scratch/memcheck.log" | sed 's/^==[0-9]*== //'
if [[ -n "$ours" ]]; then
    echo "FAIL: blocks definitely lost from the program's code:" >&2
    echo "$ours" >&2
    exit 1
fi
