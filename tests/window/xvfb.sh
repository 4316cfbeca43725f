# xvfb.sh: helpers for real-window tests, sourced by them: a private X server, the game's
# window, screenshots, pixel colours and pointer clicks.
# Needs the packages xvfb (Xvfb), x11-utils (xdpyinfo), xdotool and imagemagick (import, convert);
# a screen whose size changes needs xserver-xephyr (Xephyr) and x11-xserver-utils (xrandr).

XVFB_PID=""
XEPHYR_PID=""
GAME_PID=""
GAME_WIN=""
TEST_HOME=""

_xvfb_cleanup() {
    # The game first, and gone, so that it does not see its display vanish.
    if [ -n "$GAME_PID" ]; then
        kill "$GAME_PID" 2>/dev/null || true
        wait "$GAME_PID" 2>/dev/null || true
    fi
    if [ -n "$XEPHYR_PID" ]; then kill "$XEPHYR_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    wait 2>/dev/null || true  # the exit status stays the test's own
    if [ -n "$TEST_HOME" ]; then rm -rf "$TEST_HOME"; fi
}

# A home of its own for the game under test, so that the settings it keeps and the pictures
# it takes never land in the real one: HOME and XDG_CONFIG_HOME point into a new folder, and
# the desktop's own pictures folder is forgotten.
private_home() {
    [ -n "$TEST_HOME" ] && return 0
    TEST_HOME=$(mktemp -d "${TMPDIR:-/tmp}/ormal-home.XXXXXX") || return 1
    export HOME=$TEST_HOME
    export XDG_CONFIG_HOME=$TEST_HOME/.config
    unset XDG_PICTURES_DIR
}

# _start_server VARIABLE COMMAND...: starts an X server that picks its own display number
# (-displayfd 3), so that tests run side by side never race for one; keeps its process id in
# VARIABLE and exports DISPLAY. The game gets a private home too.
_start_server() {
    local fifo n pid
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/ormal-xvfb.XXXXXX")
    mkfifo "$fifo" || return 1
    "${@:2}" -displayfd 3 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    pid=$!
    printf -v "$1" %s "$pid"
    trap _xvfb_cleanup EXIT
    private_home || return 1
    # The server writes its display number once it is ready to take clients.
    n=$(timeout 10 head -n 1 "$fifo")
    rm -f "$fifo"
    if [ -z "$n" ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "$2: no X server could be started" >&2
        return 1
    fi
    export DISPLAY=":$n"
}

# Starts a private Xvfb and exports DISPLAY. The screen is 1024x768x24 unless given.
start_xvfb() {
    _start_server XVFB_PID Xvfb -screen 0 "${1:-1024x768x24}"
}

# A screen whose size can change, as a desktop's does when a monitor is set up anew: Xephyr,
# showing on a private Xvfb, its screen of the given size ("1600x1200") the largest xrandr
# can give it. Exports DISPLAY as Xephyr's.
start_resizable_screen() {
    start_xvfb "$1x24" && _start_server XEPHYR_PID Xephyr -resizeable -screen "$1"
}

# screen_size W H: gives the screen that size with xrandr and waits (4 s at most) until the
# server says so; a server busy with the change may refuse a client for a moment.
screen_size() {
    for _ in $(seq 20); do
        xrandr -s "$1x$2" >/dev/null 2>&1
        xrandr 2>/dev/null | grep -q "^Screen 0: .*current $1 x $2," && return 0
        sleep 0.2
    done
    echo "the screen could not be made $1 x $2" >&2
    return 1
}

# retry COMMAND...: an X client run again (five times in all) while it fails: Xephyr now and
# then refuses a connection, more often while other clients connect at the same time.
retry() {
    for _ in 1 2 3 4; do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# Starts a window manager on the display (openbox, evilwm: the command and its options) and
# waits until it runs and offers full screen: its check window names itself, as the desktop
# conventions have it (one that has gone may leave its old properties on the root window).
# One that could not connect is started again. Exports WM_PID. Says what the window manager
# said when it does not come up.
start_window_manager() {
    local log w start
    log=$(mktemp)
    for start in 1 2 3; do
        "$@" >"$log" 2>&1 &
        WM_PID=$!
        export WM_PID
        for _ in $(seq 100); do
            w=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }')
            if [ -n "$w" ] && xprop -id "$w" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$w" &&
                xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; then
                rm -f "$log"
                return 0
            fi
            kill -0 "$WM_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$WM_PID" 2>/dev/null && break  # running, but not ready in time
    done
    echo "start_window_manager: $1 did not start" >&2
    cat "$log" >&2
    rm -f "$log"
    return 1
}

# The visible window of a process titled "Планета Ормаль" (or $GAME_TITLE). Found by process,
# not by "search --name": SDL writes the title into WM_NAME as UTF-8 labelled Latin-1, and
# that is all xdotool's name search reads; getwindowname reads the correct _NET_WM_NAME.
game_window() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        if [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "${GAME_TITLE:-Планета Ормаль}" ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Starts the game in the background and waits (10 s at most) for its window; exports
# GAME_PID and GAME_WIN and moves the window to the top left of the screen.
start_game() {
    "$@" &
    GAME_PID=$!
    export GAME_PID
    for _ in $(seq 100); do
        GAME_WIN=$(game_window "$GAME_PID") || true
        if [ -n "$GAME_WIN" ]; then
            export GAME_WIN
            retry xdotool windowmove "$GAME_WIN" 0 0
            sleep 0.5  # let the first frame arrive
            return 0
        fi
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "start_game: no window from $1" >&2
    return 1
}

# Saves the whole screen.
shot() {
    import -window root "$1"
}

# The colour of one pixel of a picture, as #RRGGBB.
pixel() {
    local hex
    hex=$(convert "$1" -format "%[hex:p{$2,$3}]" info:) || return 1
    echo "#${hex:0:6}"
}

# A left click at a screen point, with pauses so the game sees the move before the press.
# After a click the test waits longer than the 0.3 s in which a window that has just come to
# the front ignores a press, so that the next click is never taken for a double click.
click() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool click 1
    sleep 0.4
}

# Whether the process ends within the given number of seconds.
wait_exit() {
    local pid=$1
    for _ in $(seq $(($2 * 10))); do
        # A zombie has ended too; only the parent can reap it.
        if ! kill -0 "$pid" 2>/dev/null || grep -q '^[^)]*) Z' "/proc/$pid/stat" 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
