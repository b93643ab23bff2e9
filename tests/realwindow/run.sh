#!/usr/bin/env bash
# The real-window test: runs the built editor in its own X server (Xvfb, with openbox as the
# window manager, without which no window becomes active, the frame is not maximised and no
# shortcut fires), drives it with xdotool as a user would, and checks what it shows and writes.
#
#   bash run.sh <path-to-brannow-pordune> <build-dir>
#
# Needs Xvfb, openbox, xdotool and ImageMagick (import, compare, convert). Leaves the screenshot
# realwindow-title.png and realwindow-shell.png in the build folder; on failure also
# realwindow-failure.png.
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 <path-to-brannow-pordune> <build-dir>" >&2
    exit 2
fi
program=$(realpath "$1")
build=$(realpath "$2")
[ -x "$program" ] || { echo "realwindow: no program at $program" >&2; exit 2; }

for tool in Xvfb openbox xdotool import compare convert; do
    command -v "$tool" >/dev/null || { echo "realwindow: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/realwindow.XXXXXX")
xvfb_pid=""
wm_pid=""
app_pid=""
extra_pids=()

cleanup() {
    local pid
    for pid in "${extra_pids[@]}" "$app_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    for pid in "${extra_pids[@]}" "$app_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] || continue
        # Give each a moment to go, then make sure.
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

step() { echo "realwindow: $*"; }

fail() {
    [ -n "${DISPLAY:-}" ] && for w in $(xdotool search --name . 2>/dev/null); do echo "  window $w \"$(xdotool getwindowname $w)\" pid $(xdotool getwindowpid $w 2>/dev/null)" >&2; done
    echo "realwindow: FAIL: $*" >&2
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        import -window root "$build/realwindow-failure.png" 2>/dev/null \
            && echo "realwindow: the screen at the failure: $build/realwindow-failure.png" >&2
    fi
    if [ -s "$work/wm.log" ]; then
        echo "realwindow: openbox's output:" >&2
        sed 's/^/    /' "$work/wm.log" >&2
    fi
    if [ -s "$work/app.log" ]; then
        echo "realwindow: the program's output:" >&2
        sed 's/^/    /' "$work/app.log" >&2
    fi
    exit 1
}

# wait_for SECONDS WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds;
# fails the test with WHAT once SECONDS have gone by.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.1
    done
}

app_running() { [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; }
app_gone() { ! app_running; }

# --- The X server and the window manager --------------------------------------------------

start_x() {
    local n
    for n in 90 91 92 93 94 95 96 97 98 99; do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        local deadline=$((SECONDS + 10))
        while kill -0 "$xvfb_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
            if xdotool getdisplaygeometry >/dev/null 2>&1; then
                # Another server may have taken the number in the meantime: ours must be alive.
                sleep 0.2
                kill -0 "$xvfb_pid" 2>/dev/null && return 0
            fi
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
    fail "could not start Xvfb on any of :90 to :99"
}

start_wm() {
    mkdir -p "$work/home"
    # openbox runs its start-up command once it manages the screen; a window mapped before that
    # may be left unmanaged, never shown.
    HOME="$work/home" openbox --sm-disable --startup "touch '$work/wm-ready'" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    local deadline=$((SECONDS + 10))
    until [ -e "$work/wm-ready" ]; do
        kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start"
        [ $SECONDS -lt $deadline ] || fail "timed out waiting for openbox"
        sleep 0.1
    done
}

# --- The program ---------------------------------------------------------------------------

frame=""

start_program() {
    local run=$1
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    # A clean environment for Qt: no desktop's theme, scaling or session reaches the program.
    (cd "$work" && exec env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u QT_SCALE_FACTOR \
        -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR -u WAYLAND_DISPLAY \
        -u DBUS_SESSION_BUS_ADDRESS -u SESSION_MANAGER \
        HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb \
        "$program" >"$work/app.log" 2>&1) &
    app_pid=$!
    step "$run: started the program (pid $app_pid)"
    frame=""
    local deadline=$((SECONDS + 20))
    while [ -z "$frame" ]; do
        app_running || fail "the program ended at start-up"
        [ $SECONDS -lt $deadline ] || fail "timed out waiting for the frame window \"Brannow Pordune\""
        frame=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Brannow Pordune$' 2>/dev/null | head -n 1)
        [ -n "$frame" ] || sleep 0.1
    done
    step "$run: the frame window \"Brannow Pordune\" is mapped (window $frame)"
}

# Geometry of the frame window as X Y WIDTH HEIGHT (outer corner of its client area).
frame_geometry() {
    xdotool getwindowgeometry --shell "$frame" | awk -F= '
        $1 == "X" { x = $2 } $1 == "Y" { y = $2 } $1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 }
        END { print x, y, w, h }'
}

frame_is_maximised() {
    local x y w h sw sh
    read -r x y w h < <(frame_geometry)
    read -r sw sh < <(xdotool getdisplaygeometry)
    # Restored, the frame is about 800 by 450 pixels; maximised under openbox it takes the whole
    # width and all the height but its title bar.
    [ "$w" -eq "$sw" ] && [ "$h" -ge $((sh - 60)) ] && [ "$x" -le 0 ] && [ "$y" -le 60 ]
}

frame_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$frame" ]; }

activate_frame() {
    xdotool windowactivate --sync "$frame" >/dev/null 2>&1
    wait_for 5 "the frame window to become active" frame_is_active
}

# Keys go through XTEST to the focused window, as a keyboard's would.
keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
type_text() { xdotool type --clearmodifiers --delay 15 -- "$1"; }

screenshot() { import -window root "$1" || fail "could not take a screenshot"; }

# Number of pixels that differ between two screenshots.
pixels_changed() { compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | awk '{ print int($1) }'; }

# Width and height of the smallest rectangle holding every pixel that differs, as W H X Y.
changed_box() {
    compare "$1" "$2" -metric AE -compose Src -highlight-color white -lowlight-color black \
        "$work/diff.png" >/dev/null 2>&1
    convert "$work/diff.png" -format '%@' info: | tr 'x+' '  '
}

# Waits until the screen holds still (two shots a quarter second apart differing by no more than a
# blinking caret) and leaves the last shot in $1.
settled_screenshot() {
    local out=$1 deadline=$((SECONDS + 10)) before="$work/settle.png"
    screenshot "$before"
    while :; do
        sleep 0.25
        screenshot "$out"
        [ "$(pixels_changed "$before" "$out")" -le 60 ] && return 0
        [ $SECONDS -lt $deadline ] || fail "the screen did not settle within 10s"
        cp "$out" "$before"
    done
}

# --- Run 1: the shell ----------------------------------------------------------------------

start_x
step "Xvfb is on $DISPLAY"
start_wm
step "openbox is running"

start_program "run 1"
wait_for 10 "the frame window to be maximised" frame_is_maximised
read -r fx fy fw fh < <(frame_geometry)
step "run 1: the frame window is maximised (${fw}x${fh} at $fx,$fy)"
activate_frame

settled_screenshot "$build/realwindow-title.png"
cp "$build/realwindow-title.png" "$work/title.png"
keys Return
sleep 0.3
settled_screenshot "$work/started.png"
changed=$(pixels_changed "$work/title.png" "$work/started.png")
# The title screen's picture alone is 576 by 320 pixels; the palette and the document window come.
[ "$changed" -gt 50000 ] || fail "Enter on the title screen changed only $changed pixels: \"OK\" was not pressed"
step "run 1: Enter pressed \"OK\" on the title screen ($changed pixels changed)"

typed="Typed through the real keyboard"
type_text "$typed"
sleep 0.3
settled_screenshot "$build/realwindow-shell.png"
changed=$(pixels_changed "$work/started.png" "$build/realwindow-shell.png")
read -r bw bh bx by < <(changed_box "$work/started.png" "$build/realwindow-shell.png")
# A line of some thirty characters: a few hundred pixels of ink over a wide, low strip.
if [ "$changed" -lt 300 ] || [ "$bw" -lt 150 ] || [ "$bh" -gt 40 ]; then
    fail "the typed text did not show in the editor box ($changed pixels changed in ${bw}x${bh} at $bx,$by)"
fi
step "run 1: the typed text reached the editor box (${bw}x${bh} at $bx,$by)"
step "run 1: screenshot written to $build/realwindow-shell.png"

step "PASS"
