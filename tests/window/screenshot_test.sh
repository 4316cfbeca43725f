#!/usr/bin/env bash
# F12 in the real window: a PNG of the window at its own size in ~/Pictures, the same pixel
# for pixel as the window repainted whole; the title says where for two seconds; a folder that
# cannot be written is said in one line and the game goes on.
set -euo pipefail
source "$(dirname "$0")/game.sh"
open_display screenshot "$2" 1920x1080x24
err=$out/stderr.txt
start_game "$1" 2>"$err"
click $(((480 + 487) / 15)) $(((7920 + 307) / 15))  # the title page's picture
# A size that is not the game's own, at a fractional scale.
xdotool windowsize --sync "$GAME_WIN" 1500 1000
until_size 1500 1000
sleep 0.5
# Without a window manager nobody gives the window the keyboard: give it ourselves.
xdotool windowfocus --sync "$GAME_WIN"
title() { xdotool getwindowname "$GAME_WIN"; }
# F12, then waits (3 s at most) for the game to say on stderr how it went: one line, in
# "said".
f12() {
    : >"$err"
    xdotool key F12
    for _ in $(seq 30); do
        [ -s "$err" ] && break
        sleep 0.1
    done
    sleep 0.1
    said=$(cat "$err")
    [ "$(wc -l <"$err")" -eq 1 ] || { echo "F12: the game said"; cat "$err"; exit 1; }
}
# The one picture in a folder, named by the time it was taken.
the_picture() {
    local shots=("$1"/ormal-*.png)
    [ ${#shots[@]} -eq 1 ] && [ -f "${shots[0]}" ] || { echo "not one picture in $1"; exit 1; }
    [[ $(basename "${shots[0]}") =~ ^ormal-[0-9]{8}-[0-9]{6}\.png$ ]] ||
        { echo "named ${shots[0]}"; exit 1; }
    picture=${shots[0]}
}

f12
the_picture "$HOME/Pictures"
[ "$said" = "ormal: screenshot saved: $picture" ] || { echo "F12: the game said $said"; exit 1; }
[ "$(identify -format '%m %wx%h' "$picture")" = "PNG 1500x1000" ] ||
    { echo "not a 1500 x 1000 PNG: $(identify "$picture")"; exit 1; }
[ "$(title)" = "Снимок окна сохранён: $picture" ] || { echo "the title says '$(title)'"; exit 1; }
# A full repaint: mapped anew, the window is exposed and the game draws all of it again.
# Unmapped, it was as good as minimised, and paused: a click goes on, and does nothing else.
xdotool windowunmap --sync "$GAME_WIN"
xdotool windowmap --sync "$GAME_WIN"
sleep 0.5
click 500 300
sleep 0.3
import -window "$GAME_WIN" "$out/repainted.png"
cp "$picture" "$out/picture.png"
differ=$(compare -metric AE "$picture" "$out/repainted.png" null: 2>&1) || true
[ "$differ" = 0 ] || { echo "the picture differs from a full repaint in $differ pixels"; exit 1; }
sleep 2
[ "$(title)" = "Планета Ормаль" ] || { echo "after two seconds the title says '$(title)'"; exit 1; }

# A folder that cannot be made: one line, and the game goes on to take the next picture.
printf 'XDG_PICTURES_DIR="$HOME/blocked/pictures"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
echo "a file in the way" >"$HOME/blocked"
why="the folder $HOME/blocked/pictures cannot be made (Not a directory)"
f12
[ "$said" = "ormal: the screenshot is not saved: $why" ] ||
    { echo "an unwritable folder: the game said $said"; exit 1; }
[ "$(title)" = "Снимок окна не сохранён: $why" ] || { echo "the title says '$(title)'"; exit 1; }
rm "$HOME/blocked"
f12
the_picture "$HOME/blocked/pictures"
[ "$said" = "ormal: screenshot saved: $picture" ] || { echo "F12 at last: the game said $said"; exit 1; }
echo "F12 saved a 1500 x 1000 picture equal to a full repaint; an unwritable folder was said"
