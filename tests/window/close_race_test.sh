#!/usr/bin/env bash
# A close right after a resize and two full-screen changes, under a window manager (openbox),
# twenty-five times over: the game ends with status 0 and says nothing, every time. SDL may
# send a message to the window just as it is destroyed; the X server's error about it must
# not end the game through Xlib's own error handler, which exits with status 1.
set -euo pipefail
source "$(dirname "$0")/game.sh"
err=$(mktemp)
trap 'rm -f "$err"; _xvfb_cleanup' EXIT
start_xvfb
start_window_manager openbox
for run in $(seq 25); do
    start_game "$1" 2>"$err"
    xdotool windowactivate --sync "$GAME_WIN" key F11 sleep 0.2 key alt+Return sleep 0.05 \
        windowsize "$GAME_WIN" 1 1 windowsize "$GAME_WIN" 883 1812 key alt+F4
    wait_exit "$GAME_PID" 5 || { echo "run $run: the close did not end the game"; exit 1; }
    status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq 0 ] || { echo "run $run: exit status $status"; cat "$err"; exit 1; }
    [ ! -s "$err" ] || { echo "run $run: the game said"; cat "$err"; exit 1; }
done
echo "25 closes in a storm of full-screen changes and resizes, each with status 0"
