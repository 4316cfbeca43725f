#!/usr/bin/env bash
# Full screen follows the screen. After the screen changes size (xrandr, as when a monitor is
# set up anew), F11 fills it at its size now and F11 again brings the window back onto it:
# under a window manager (openbox, evilwm) and without one. When the window manager takes the
# window out of full screen or puts it in by itself (wmctrl), one press of F11 toggles from
# what the player sees.
set -euo pipefail
source "$(dirname "$0")/game.sh"
out=${2:-/tmp}/window-screen_change
mkdir -p "$out"
# Xephyr's screen can change to any size up to the one it starts with.
start_resizable_screen 1600x1200

# Every X client through retry: Xephyr now and then refuses a connection.
key() {
    retry xdotool windowfocus --sync "$GAME_WIN" key "$1"
}
full() { retry xprop -id "$GAME_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }

# phase NAME WINDOW-MANAGER...: the game on a 1024 x 768 screen, then on screens that grow
# and shrink.
phase() {
    local name=$1
    shift
    screen_size 1024 768
    [ $# -gt 0 ] && start_window_manager "$@"
    start_game "$GAME"
    local size w h
    # The screen's size; the window's size after F11 twice (without a window manager the
    # window comes back onto a screen that has shrunk below it).
    for size in 1600x1200:1024x768 1280x1024:1024x768 800x600:800x600; do
        IFS=x: read -r w h back_w back_h <<<"$size"
        screen_size "$w" "$h"
        key F11
        until_size "$w" "$h" || { echo "$name: F11 on a $w x $h screen"; exit 1; }
        [ $# -eq 0 ] || full || { echo "$name: not in the full-screen state"; exit 1; }
        sleep 0.3
        retry shot "$out/$name-$w.png"
        key F11
        if [ $# -gt 0 ]; then back_w=1024 back_h=768; fi
        until_size "$back_w" "$back_h" || { echo "$name: F11 again on a $w x $h screen"; exit 1; }
    done
    if [ $# -gt 0 ]; then
        # The window manager changes the state; the game's next F11 starts from there.
        screen_size 1280 1024
        local id
        id=$(printf '0x%x' "$GAME_WIN")
        key F11
        until_size 1280 1024
        retry wmctrl -i -r "$id" -b remove,fullscreen
        until_size 1024 768 || { echo "$name: wmctrl did not take full screen away"; exit 1; }
        key F11
        until_size 1280 1024 || { echo "$name: full screen taken away, F11 did not restore it"; exit 1; }
        key F11
        until_size 1024 768
        retry wmctrl -i -r "$id" -b add,fullscreen
        until_size 1280 1024 || { echo "$name: wmctrl did not give full screen"; exit 1; }
        key F11
        until_size 1024 768 || { echo "$name: full screen given, F11 did not leave it"; exit 1; }
        kill "$WM_PID"
        wait "$WM_PID" 2>/dev/null || true
    fi
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

GAME=$1
phase openbox openbox
phase evilwm evilwm -fn fixed
# The last window manager has gone and left its properties on the root window: the game
# must not wait for it to grant full screen.
phase bare
echo "F11 filled screens of 1600 x 1200, 1280 x 1024 and 800 x 600 under openbox, evilwm and none"
