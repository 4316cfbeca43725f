#!/usr/bin/env bash
# The real window's input, all of it on one path whether a box is open or not. An arrow held
# when the close question opens and let go under it is let go for the game: the next arrow
# steers the ship straight, not on a diagonal. P pauses: the food counter and the ship stand
# still under a dimmed screen until a key, and then go on.
set -euo pipefail
source "$(dirname "$0")/game.sh"
open_display input "$2"
start_game "$1"
xdotool windowfocus --sync "$GAME_WIN"
keys() {
    xdotool key --delay 150 "$@"
    sleep 0.3
}
# Through the story by Enter alone: each page's button takes it without a Tab.
for _ in $(seq 10); do keys Return; done
shot "$out/map.png"
[ "$(pixel "$out/map.png" 3 760)" = "#FFC080" ] || { echo "no map screen"; exit 1; }

# Up held; the close question opens; Up let go under it; "Нет" (Enter) once the box has been
# up for more than its 0.3 s; then Right.
xdotool keydown Up
sleep 0.3
"$ORMAL_CLOSE_REQUEST" "$GAME_WIN"
sleep 0.5
shot "$out/question.png"
[ "$(pixel "$out/question.png" 512 384)" = "#ECE9D8" ] || { echo "no question"; exit 1; }
xdotool keyup Up
sleep 0.2
keys Return
kill -0 "$GAME_PID" 2>/dev/null || { echo "the game ended on Нет"; exit 1; }
keys Right
shot "$out/right-0.png"
sleep 1
shot "$out/right-1.png"
read -r l0 t0 <<<"$(ship_twips "$out/right-0.png")"
read -r l1 t1 <<<"$(ship_twips "$out/right-1.png")"
echo "the ship moved by $((l1 - l0)), $((t1 - t0)) twips in a second"
[ $((t1 - t0)) -ge -15 ] && [ $((t1 - t0)) -le 15 ] ||
    { echo "the ship flew on a diagonal: Up stayed held for the game"; exit 1; }
[ $((l1 - l0)) -ge 200 ] || { echo "the ship did not fly right"; exit 1; }

# Paused: the food counter (Label6) and the ships stand still for five seconds, under a dimmed
# screen; any key resumes and the crew eats again.
food() { convert "$1" -crop 56x36+616+304 +repage -format '%#' info:; }
keys p
shot "$out/paused-0.png"
[ "$(pixel "$out/paused-0.png" 3 760)" != "#FFC080" ] || { echo "the paused screen is not dimmed"; exit 1; }
sleep 5
shot "$out/paused-5.png"
[ "$(food "$out/paused-0.png")" = "$(food "$out/paused-5.png")" ] ||
    { echo "the crew ate during the pause"; exit 1; }
starmap() { convert "$1" -crop 487x424+17+25 +repage -format '%#' info:; }
[ "$(starmap "$out/paused-0.png")" = "$(starmap "$out/paused-5.png")" ] ||
    { echo "a ship moved during the pause"; exit 1; }
keys a
shot "$out/resumed.png"
[ "$(pixel "$out/resumed.png" 3 760)" = "#FFC080" ] || { echo "the pause did not end"; exit 1; }
sleep 4.5
shot "$out/resumed-5.png"
[ "$(food "$out/paused-5.png")" != "$(food "$out/resumed-5.png")" ] ||
    { echo "the food clock did not go on after the pause"; exit 1; }
echo "input ok"
