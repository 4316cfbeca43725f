#!/usr/bin/env bash
# Starts that cannot work though a display is there say why in one line and end with status
# 1: a screen of 8-bit colour, on which the game would show only black; too few file
# descriptors or too little address space (in the system's own words, not a display said to
# be missing). And the box that says no font was found fits a small screen, its text wrapped.
set -uo pipefail
source "$(dirname "$0")/game.sh"
game=$1
out=${2:-/tmp}/window-unusable
mkdir -p "$out"
err=$(mktemp)
trap 'rm -rf "$err" "${fonts:-}"; _xvfb_cleanup' EXIT
failed=0

# expect WHAT STATUS STDERR-PATTERN COMMAND...: the game, within 10 s.
expect() {
    local what=$1 status=$2 pattern=$3 got=0
    shift 3
    timeout 10 "$@" >"$err" 2>&1 || got=$?
    [ "$got" -eq "$status" ] || { echo "$what: exit status $got, not $status"; failed=1; }
    grep -Pzq -- "$pattern" "$err" || { echo "$what: the game said:"; head -c 2000 "$err"; failed=1; }
}

start_xvfb 1024x768x8
expect "depth 8" 1 '^ormal: cannot draw on the display: its screen has 8-bit colour \([A-Za-z]+\) and the game needs 15-bit colour or more; [^\n]*\n\z' \
    "$game"
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
XVFB_PID=""

start_xvfb 640x480x24
# A terminal's game with a limit of four descriptors could not even reach the display; with
# five it drew its texts as boxes. The limit is counted from the lowest descriptor the game
# would not inherit open (a test runner may hand on some of its own).
free=0
while [ -e "/proc/$$/fd/$free" ]; do free=$((free + 1)); done
for spare in 1 2; do
    limit=$((free + spare))
    expect "$limit descriptors" 1 "^ormal: cannot start: Too many open files \\(the game needs \\d+ more; the limit is $limit, see ulimit -n\\)\\n\\z" \
        prlimit --nofile=$limit -- "$game"
done
expect "150 MB" 1 '^ormal: cannot start: Cannot allocate memory \(the game needs \d+ MB more address space; the limit is 150 MB, see ulimit -v\)\n\z' \
    prlimit --as=$((150 << 20)) -- "$game"

# No font for the game's text: SDL's own box says so, and on a 640 x 480 screen it fits.
fonts=$(mktemp -d)
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$fonts" \
    >"$fonts/fonts.conf"
FONTCONFIG_FILE=$fonts/fonts.conf "$game" 2>"$err" &
GAME_PID=$!
box=""
for _ in $(seq 50); do
    # The box is the one window on the bare screen: "0x200002 "title": ()  512x199+64+93 ..."
    box=$(xwininfo -root -children 2>/dev/null | grep -oP '^\s+0x[0-9a-f]+ .*\)\s+\K\d+x\d+\+-?\d+\+-?\d+' | head -n 1)
    [ -n "$box" ] && break
    sleep 0.1
done
sleep 0.3
shot "$out/no-font.png"
IFS='x+' read -r w h x y <<<"${box:-0x0+0+0}"
if [ -z "$box" ]; then
    echo "no fonts: no box"
    failed=1
elif [ "$x" -lt 0 ] || [ $((x + w)) -gt 640 ] || [ "$h" -gt 480 ]; then
    echo "no fonts: the box, $box, does not fit the 640 x 480 screen"
    failed=1
fi
xdotool key Return  # OK
wait_exit "$GAME_PID" 5 || { echo "no fonts: the game did not end with the box"; failed=1; }
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[ "$status" -eq 1 ] || { echo "no fonts: exit status $status"; failed=1; }
[ "$failed" -eq 0 ] && echo "a screen of 8-bit colour, few descriptors, little memory and no fonts each said so"
exit $failed
