#!/usr/bin/env bash
# The Debian package that CPack builds from this tree: its control fields, its file list (the
# same as an install's, in installed-files.txt), no library search path in the program, and
# lintian's verdict (no errors).
# Usage: package_test.sh BUILD-DIR
set -euo pipefail

build=$1
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log") ||
    { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(echo "$scratch"/quorvel_*.deb)
[[ -f "$deb" ]] || { echo "FAIL: no package was made" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ "$(field Package)" == quorvel ]] || fail "Package is $(field Package)"
[[ "$(field Version)" == 0.1.0 ]] || fail "Version is $(field Version)"
[[ "$(field Section)" == graphics ]] || fail "Section is $(field Section)"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "Maintainer has no address: $(field Maintainer)"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-ipafont-gothic \
    fonts-ipafont-mincho libc6 libwayland-client0 libwayland-cursor0 libxkbcommon0; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$scratch/files"
sort "$(dirname "${BASH_SOURCE[0]}")/installed-files.txt" >"$scratch/expected"
diff -u "$scratch/expected" "$scratch/files" || fail "the package's files differ"

dpkg-deb -x "$deb" "$scratch/root"
"$(dirname "${BASH_SOURCE[0]}")/no_search_path.sh" "$scratch/root/usr/bin/quorvel" ||
    fail "the packaged program has a library search path"

status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v 'running with root' "$scratch/lintian.log" || true
((status == 0)) || fail "lintian reports errors"
