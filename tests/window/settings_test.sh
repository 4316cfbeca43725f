#!/usr/bin/env bash
# The settings kept from one run to the next: F11 and a resize are written to the settings
# file, and the next start comes back as the window was left; --windowed and --lang win for
# their own run without rewriting the file; a damaged file is said in one line and the game
# starts all the same. Full screen is the window manager's to grant, so evilwm runs.
set -euo pipefail
source "$(dirname "$0")/game.sh"
open_display settings "$2" 1280x1024x24
evilwm -fn fixed >/dev/null 2>&1 &  # ends with the display
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN && break
    sleep 0.1
done
conf=$XDG_CONFIG_HOME/ormal/ormal.conf
err=$out/stderr.txt
: >"$err"

full() { xprop -id "$GAME_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
# The close button ends the game at once on the story pages.
quit() {
    "$ORMAL_CLOSE_REQUEST" "$GAME_WIN"
    wait_exit "$GAME_PID" 5 || { echo "the game did not end"; exit 1; }
    wait "$GAME_PID" || { echo "the game ended with status $?"; exit 1; }
    GAME_PID=""
}
# until_kept LINE: waits (2 s at most) for the file to hold the line.
until_kept() {
    for _ in $(seq 20); do
        grep -qx -- "$1" "$conf" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "the settings file does not say $1:"
    cat "$conf" 2>/dev/null || echo "(no file)"
    exit 1
}

# No file: starting writes none; F11 writes full screen.
start_game "$1" 2>>"$err"
until_size 1024 768
[ ! -e "$conf" ] || { echo "a settings file written by starting"; exit 1; }
xdotool key --window "$GAME_WIN" F11
until_size 1280 1024
until_kept fullscreen=yes
until_kept size=1024x768
quit

# Started again, the game is in full screen; F11 gives the window back, which is resized.
start_game "$1" 2>>"$err"
until_size 1280 1024
full || { echo "not started in full screen"; exit 1; }
xdotool key --window "$GAME_WIN" F11
until_size 1024 768
until_kept fullscreen=no
xdotool windowsize "$GAME_WIN" 900 600
until_size 900 600
until_kept size=900x600
quit

# Started again: a 900 x 600 window.
start_game "$1" 2>>"$err"
until_size 900 600
full && { echo "full screen, not the window left"; exit 1; }
quit

# The command line and ORMAL_LANG win for their own run, and the file stays as it is.
unchanged() {
    cmp -s "$conf" "$out/before.conf" && [ "$(stat -c %i "$conf")" = "$inode" ] ||
        { echo "$1 rewrote the settings file:"; cat "$conf"; exit 1; }
}
printf '# mine\nfullscreen=yes\nsize=900x600\nlang=ru\n' >"$conf"
cp "$conf" "$out/before.conf"
inode=$(stat -c %i "$conf")
GAME_TITLE="Planet Ormal" start_game "$1" --windowed --lang en 2>>"$err"
until_size 900 600
full && { echo "--windowed started in full screen"; exit 1; }
quit
unchanged "--windowed --lang en"
printf '# mine\nfullscreen=no\nlang=en\n' >"$conf"
cp "$conf" "$out/before.conf"
inode=$(stat -c %i "$conf")
GAME_TITLE="Planet Ormal" start_game "$1" 2>>"$err"  # lang=en: in English
quit
start_game env ORMAL_LANG=ru "$1" --fullscreen 2>>"$err"
until_size 1280 1024
quit
unchanged "ORMAL_LANG=ru --fullscreen"
[ ! -s "$err" ] || { echo "the game said:"; cat "$err"; exit 1; }

# A damaged file: one line, and the game starts with the defaults.
printf 'fullscreen=yes\n\0\1\2' >"$conf"
start_game "$1" 2>"$err"
until_size 1024 768
full && { echo "full screen from a damaged file"; exit 1; }
quit
[ "$(wc -l <"$err")" -eq 1 ] && grep -q "^ormal: $conf: it holds binary bytes, not text$" "$err" ||
    { echo "a damaged file: the game said"; cat "$err"; exit 1; }
echo "full screen and the window's size kept from run to run; options win for their run only"
