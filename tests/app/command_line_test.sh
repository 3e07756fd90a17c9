#!/usr/bin/env bash
# The command line, answered without any display: help, version, wrong options and formats,
# --convert, Qt's own options passed on, and a start or a pick where no display can be opened.
# Usage: command_line_test.sh QUORVEL
set -euo pipefail

quorvel=$1
scratch=$(mktemp -d)
trap 'rm -rf --one-file-system "$scratch"' EXIT
failures=0

# Runs quorvel with ARGS in an environment with no display and no session bus, and checks its
# exit status, the lines it prints on stdout and stderr, and a pattern stdout or stderr must
# match.
check() {
    local what=$1 status=$2 out_lines=$3 err_lines=$4 pattern=$5
    shift 5
    local got=0
    env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS=disabled: \
        XDG_RUNTIME_DIR="$scratch" XDG_CONFIG_HOME="$scratch/config" "$quorvel" "$@" \
        >"$scratch/out" 2>"$scratch/err" || got=$?
    local out err
    out=$(wc -l <"$scratch/out")
    err=$(wc -l <"$scratch/err")
    if [[ $got != "$status" || $out != "$out_lines" || $err != "$err_lines" ]] ||
        ! grep -qE -- "$pattern" "$scratch/out" "$scratch/err"; then
        echo "FAIL: $what: status $got, $out lines out, $err lines err" >&2
        cat "$scratch/out" "$scratch/err" >&2
        failures=$((failures + 1))
    fi
}

help_lines=$("$quorvel" --help | wc -l)
check "--help" 0 "$help_lines" 0 '^Usage: quorvel \[options\]$' --help
check "-h" 0 "$help_lines" 0 '^  -v, --version' -h
check "--version" 0 1 0 '^Quorvel [0-9]+\.[0-9]+\.[0-9]+$' --version
check "-v" 0 1 0 '^Quorvel ' -v
check "an unknown option" 2 0 1 "^quorvel: .*'frobnicate'.* Try 'quorvel --help'\.$" --frobnicate
check "an unknown short option" 2 0 1 "'x'.*--help" -x
check "a value missing" 2 0 1 "platform.*--help" -platform
check "--help shows --pick" 0 "$help_lines" 0 '^  --pick ' --help
check "--help shows --format" 0 "$help_lines" 0 '^  --format <format> ' --help
check "--help shows --convert" 0 "$help_lines" 0 '^  --convert <text> ' --help
check "--help shows --shades" 0 "$help_lines" 0 '^  --shades <text> ' --help
check "--help shows oklch's example" 0 "$help_lines" 0 '^  oklch    oklch\(64\.1% 0\.13095 251\.42\)$' --help
check "--help shows p3's example" 0 "$help_lines" 0 '^  p3       color\(display-p3 0\.3589 0\.5582 0\.8284\)$' --help
check "an unknown format" 2 0 1 "^quorvel: unknown format 'cmy'; the formats are decimal, code, hex, rgb, hsl, hsv, hwb, cmyk, lab, lch, oklab, oklch, p3, name, japanese-name\. Try 'quorvel --help'\.$" \
    --pick --format cmy
check "--format without --pick" 2 0 1 "^quorvel: --format is for --pick, --convert and --shades\. Try" --format rgb
check "--format without a value" 2 0 1 "format.*--help" --pick --format
check "--help shows --copy" 0 "$help_lines" 0 '^  --copy ' --help
check "--help shows exit status 3" 0 "$help_lines" 0 '^  3  --copy: ' --help
check "--copy without --pick" 2 0 1 "^quorvel: --copy is for --pick\. Try" --copy
check "--copy with --convert" 2 0 1 "^quorvel: --copy is for --pick\. Try" --convert red --copy

# --convert reads as a paste does and writes as the menu copies, with no display to open.
check "--convert a name" 0 1 0 '^#4682B4$' --convert steelblue
check "--convert=" 0 1 0 '^#FF0000$' --convert=RED
check "--convert to hsl" 0 1 0 '^hsl\(211, 65%, 57%\)$' --convert '#4A90D9' --format hsl
check "--convert from hsl" 0 1 0 '^rgb\(74, 143, 217\)$' --convert 'hsl(211 65% 57%)' --format rgb
check "--convert to decimal" 0 1 0 '^10040166$' --format decimal --convert rebeccapurple
check "--convert to code" 0 1 0 '^FFFFFF$' --convert '  #FFF ' --format code
check "--convert an opaque alpha" 0 1 0 '^#4A90D9$' --convert 'rgb(74 144 217 / 100%)'
check "--convert full-width" 0 1 0 '^#4A90D9$' --convert '　４Ａ９０Ｄ９'
check "--convert hwb" 0 1 0 '^#33E68C$' --convert 'hwb(150 20% 10%)'
# Every format --format takes, from the same colour: CSS Color 4's notations, hsv and cmyk.
check "--convert to oklch" 0 1 0 '^oklch\(64\.1% 0\.13095 251\.42\)$' --convert '#4A90D9' --format oklch
check "--convert to p3" 0 1 0 '^color\(display-p3 0\.3589 0\.5582 0\.8284\)$' --convert '#4A90D9' --format p3
check "--convert to hsv" 0 1 0 '^hsv\(211, 66%, 85%\)$' --convert '#4A90D9' --format hsv
check "--convert to cmyk" 0 1 0 '^cmyk\(66%, 34%, 0%, 15%\)$' --convert '#4A90D9' --format cmyk
check "--convert from oklch, gamut mapped" 0 1 0 '^rgb\(255, 88, 67\)$' --convert 'oklch(70% 0.3 30)' --format rgb
check "--convert from color()" 0 1 0 '^#4A90D9$' --convert 'color(display-p3 0.3589 0.5582 0.8284)'
check "--convert from cmyk" 0 1 0 '^#4A8FD9$' --convert 'cmyk(66%, 34%, 0%, 15%)'
check "--convert no colour" 1 0 1 "^quorvel: 'hello' is not a colour Quorvel reads\.$" \
    --convert hello --format hsl
check "--convert a translucent colour" 1 0 1 "'rgba\(0, 0, 0, 0\.5\)' is not a colour" \
    --convert 'rgba(0, 0, 0, 0.5)'
check "--convert two lines" 1 0 1 "^quorvel: 'red[\\]nblue' is not" --convert "$(printf 'red\nblue')"
check "--convert a long text" 1 0 1 "^quorvel: 'A{64}'\.\.\. is not" --convert "$(printf 'A%.0s' {1..100})"
check "--convert nothing" 1 0 1 "^quorvel: '' is not" --convert ''
check "--convert without a text" 2 0 1 "convert.*--help" --convert
check "--convert split by the shell" 2 0 1 "^quorvel: --convert reads one text; quote" \
    --convert 'rgb(1,' '2,' '3)'
check "--convert with --pick" 2 0 1 "^quorvel: --pick, --convert and --shades cannot be used together\." \
    --convert red --pick
check "--convert in an unknown format" 2 0 1 "^quorvel: unknown format 'CMYK'" \
    --convert red --format CMYK

# Names: the nearest of each list written, and Japan's traditional names read with or without
# their trailing 色.
check "--convert to a name" 0 1 0 '^steelblue$' --convert '#4682B4' --format name
check "--convert to the first of two names" 0 1 0 '^aqua$' --convert cyan --format name
check "--convert to the nearest name" 0 1 0 '^steelblue$' --convert '#4682B5' --format name
check "--convert to a Japanese name" 0 1 0 '^群青色$' --convert steelblue --format japanese-name
check "--convert a Japanese name" 0 1 0 '^#FCC9B9$' --convert 桜色 --format hex
check "--convert without its 色" 0 1 0 '^#FCC9B9$' --convert 桜
check "--convert with 色 added" 0 1 0 '^rgb\(91, 137, 48\)$' --convert 萌黄色 --format rgb
check "--convert a Japanese name back" 0 1 0 '^萌黄$' --convert 萌黄色 --format japanese-name
check "--convert ideographic spaces" 0 1 0 '^#FCC9B9$' --convert '　桜色　'
check "--convert not a Japanese name" 1 0 1 "^quorvel: '桜色色' is not a colour" --convert 桜色色

# --shades: eleven shades, lightest first, in the format asked for; errors as --convert's.
check "--shades" 0 11 0 '^#F5F5F5$' --shades white
check "--shades in rgb" 0 11 0 '^rgb\(22, 22, 22\)$' --shades black --format rgb
check "--shades of a Japanese name" 0 11 0 '^#[0-9A-F]{6}$' --shades 藍色
check "--shades no colour" 1 0 1 "^quorvel: 'hello' is not a colour Quorvel reads\.$" --shades hello
check "--shades nothing" 1 0 1 "^quorvel: '' is not" --shades ''
check "--shades without a text" 2 0 1 "shades.*--help" --shades
check "--shades split by the shell" 2 0 1 "^quorvel: --shades reads one text; quote" \
    --shades 'rgb(1,' '2,' '3)'
check "--shades with --convert" 2 0 1 "cannot be used together" --shades red --convert red
check "--shades in an unknown format" 2 0 1 "^quorvel: unknown format 'cmy'" --shades red --format cmy
shades=$("$quorvel" --shades steelblue --format code)
first=$(head -1 <<<"$shades")
last=$(tail -1 <<<"$shades")
if [[ $(sort -u <<<"$shades" | wc -l) != 11 || $first < $last ]]; then
    echo "FAIL: --shades steelblue: not eleven shades from light to dark:" $shades >&2
    failures=$((failures + 1))
fi
# Formats of the user's own: a name of the formats file is a format; a name whose line was
# skipped fails naming it, after the line that says why it was skipped.
mkdir -p "$scratch/config/quorvel"
cat >"$scratch/config/quorvel/formats" <<'FORMATS'
# mine
flutter = Color(0xFF{R}{G}{B})
glsl = vec3({rf}, {gf}, {bf})
broken = rgb({r}, {green}, {b})
FORMATS
skipped="^quorvel: $scratch/config/quorvel/formats line 4 is skipped: unknown placeholder \{green\}$"
check "--convert to a format of one's own" 0 1 1 '^Color\(0xFF4682B4\)$' \
    --convert steelblue --format flutter
check "...and another" 0 1 1 '^vec3\(0\.275, 0\.510, 0\.706\)$' --convert steelblue --format glsl
check "...the skipped line said" 0 1 1 "$skipped" --convert steelblue --format glsl
check "a format whose line is skipped" 2 0 2 \
    "^quorvel: the format 'broken' cannot be used: line 4 of $scratch/config/quorvel/formats is skipped \(unknown placeholder \{green\}\)\. Try" \
    --convert steelblue --format broken
check "a built-in word is never the file's" 0 1 0 '^#4682B4$' --convert steelblue --format hex
check "--pick in a format of one's own, no display" 1 0 2 '^quorvel: no display to open' \
    --pick --format flutter
rm -r "$scratch/config"

check "no display" 1 0 1 '^quorvel: no display to open: neither DISPLAY nor WAYLAND_DISPLAY'
check "--pick with no display" 1 0 1 '^quorvel: no display to open: neither DISPLAY nor WAYLAND_DISPLAY' \
    --pick
check "--pick where the display refuses" 1 0 1 '^quorvel: cannot open the display \(DISPLAY=:97\)' \
    --pick -display :97
check "Qt's -display, refused" 1 0 1 '^quorvel: cannot open the display \(DISPLAY=:97\)' \
    -display :97
check "a display that refuses" 1 0 1 'DISPLAY=:98' -platform xcb -display :98

# Qt's -platform reaches Qt: on the offscreen platform the window opens and runs until ended.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$scratch" \
    timeout 3 "$quorvel" -platform offscreen >/dev/null 2>&1 || status=$?
if ((status != 124)); then
    echo "FAIL: -platform offscreen ended with status $status instead of running" >&2
    failures=$((failures + 1))
fi

((failures == 0))
