#!/usr/bin/env bash
# The real-window test: runs the built editor in its own X server (Xvfb, with openbox as the
# window manager, without which no window becomes active, the frame is not maximised and no
# shortcut fires), drives it with xdotool as a user would, and checks what it shows and writes.
#
#   bash run.sh <path-to-brannow-pordune> <build-dir>
#
# Needs Xvfb, openbox, xdotool, xwininfo, xclip and ImageMagick (import, compare, convert). Leaves
# screenshots in the build folder: realwindow-title.png (the title screen), realwindow-shell.png
# (the palette and the document window with typed text), realwindow-image-dialog.png,
# realwindow-message.png ("Nothing to Save"); on a failure realwindow-failure.png.
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 <path-to-brannow-pordune> <build-dir>" >&2
    exit 2
fi
program=$(realpath "$1")
build=$(realpath "$2")
[ -x "$program" ] || { echo "realwindow: no program at $program" >&2; exit 2; }

for tool in Xvfb openbox xdotool xwininfo xclip import compare convert; do
    command -v "$tool" >/dev/null || { echo "realwindow: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/realwindow.XXXXXX")
files="$work/files"        # what the program opens and saves
expected="$work/expected"  # the bytes it should save
mkdir -p "$files" "$expected"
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
trap 'echo "realwindow: interrupted (SIGINT)" >&2; exit 130' INT
trap 'echo "realwindow: terminated (SIGTERM)" >&2; exit 143' TERM
trap 'echo "realwindow: hung up (SIGHUP)" >&2; exit 129' HUP

step() { echo "realwindow: $*"; }

fail() {
    echo "realwindow: FAIL: $*" >&2
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "realwindow: the windows on the screen:" >&2
        local id
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "    $id \"$(xdotool getwindowname "$id" 2>/dev/null)\"" >&2
        done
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

# start_program RUN [KIB]: starts the program, under a file-size limit of KIB kibibytes
# (ulimit -f) when given.
start_program() {
    local run=$1 limit=${2:-unlimited}
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    # A clean environment for Qt: no desktop's theme, scaling or session reaches the program.
    (cd "$work" && ulimit -f "$limit" && exec env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u QT_SCALE_FACTOR \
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

# The frame window's geometry as xdotool gives it: X Y WIDTH HEIGHT.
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

# A window's client area on the screen, as xwininfo gives it: X Y WIDTH HEIGHT.
client_area() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# title_ink SHOT X Y WIDTH: how wide the title's letters are in the title bar above the client
# area at X,Y, past the window's icon: the pure white pixels (the buttons' marks are off-white).
title_ink() {
    convert "$1" -crop "$(($4 - 20))x16+$(($2 + 20))+$(($3 - 18))" +repage \
        -fuzz 2% -fill black +opaque white -format '%@' info: | cut -dx -f1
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

# The program's visible top-level windows besides the frame: menus, dialogs, message boxes.
other_windows() {
    xdotool search --all --onlyvisible --pid "$app_pid" --name '' 2>/dev/null | grep -v -x "$frame"
}

# find_window TITLE: the id of the program's visible window bearing exactly TITLE.
find_window() {
    xdotool search --all --onlyvisible --pid "$app_pid" --name "^$1\$" 2>/dev/null | head -n 1
}

# wait_window TITLE: waits for the window and leaves its id in $window.
window=""
wait_window() {
    local deadline=$((SECONDS + 10))
    window=""
    while [ -z "$window" ]; do
        app_running || fail "the program ended while a window \"$1\" was awaited"
        [ $SECONDS -lt $deadline ] || fail "timed out waiting for the window \"$1\""
        window=$(find_window "$1")
        [ -n "$window" ] || sleep 0.1
    done
}

window_gone() { [ -z "$(find_window "$1")" ]; }

a_menu_is_open() { [ -n "$(other_windows)" ]; }

# Opens the File menu: a click at (18, 10) in the frame window's client area, on "File", which
# has no access key.
open_file_menu() {
    activate_frame
    xdotool mousemove --window "$frame" 18 10 click 1
    wait_for 5 "the File menu to open" a_menu_is_open
}

# file_menu ITEM: runs an item of the File menu, by the keys a user would press in it.
file_menu() {
    open_file_menu
    case "$1" in
    "&New") keys n ;;
    "&Open") keys o ;;
    # "Save File As..." has no access key: the third item.
    "Save File As...") keys Down Down Down Return ;;
    "E&xit") keys x ;;
    *) fail "no File menu item \"$1\"" ;;
    esac
}

# file_dialog TITLE PATH: answers the program's file dialog with a full path, typed into its
# file-name field (which has the focus when the dialog opens) and confirmed with Return.
file_dialog() {
    wait_window "$1"
    # Whatever the field holds goes first.
    keys ctrl+a BackSpace
    type_text "$2"
    keys Return
    wait_for 10 "the dialog \"$1\" to close" window_gone "$1"
}

# expect_file PATH EXPECTED WHAT: waits for PATH to hold exactly the bytes of EXPECTED.
expect_file() {
    local deadline=$((SECONDS + 10))
    until [ -f "$1" ] && cmp -s "$1" "$2"; do
        if [ $SECONDS -ge $deadline ]; then
            if [ -f "$1" ]; then
                echo "realwindow: expected bytes:" >&2; od -c "$2" | sed 's/^/    /' >&2
                echo "realwindow: saved bytes:" >&2; od -c "$1" | sed 's/^/    /' >&2
                fail "$3: $1 does not hold the expected bytes ($(cmp "$1" "$2" 2>&1))"
            fi
            fail "$3: $1 was not written"
        fi
        sleep 0.1
    done
}

# put_on_clipboard TEXT: another program, xclip, takes the clipboard and offers TEXT. It stays in
# the foreground (-quiet) so that its process is known and ended at the end; it ends by itself
# when the editor takes the clipboard.
put_on_clipboard() {
    printf '%s' "$1" >"$work/offered.txt"
    xclip -quiet -selection clipboard -i "$work/offered.txt" >/dev/null 2>&1 &
    extra_pids+=("$!")
    wait_for 5 "xclip to hold the clipboard" clipboard_holds "$work/offered.txt"
}

# clipboard_holds FILE: the clipboard's text, as another program reads it, is FILE's bytes.
clipboard_holds() {
    xclip -selection clipboard -o >"$work/clipboard.txt" 2>/dev/null && cmp -s "$work/clipboard.txt" "$1"
}

# expect_clipboard EXPECTED WHAT: waits for the clipboard to hold exactly EXPECTED's bytes.
expect_clipboard() {
    local deadline=$((SECONDS + 5))
    until clipboard_holds "$1"; do
        if [ $SECONDS -ge $deadline ]; then
            echo "realwindow: expected on the clipboard:" >&2; od -c "$1" | sed 's/^/    /' >&2
            echo "realwindow: xclip reads:" >&2; od -c "$work/clipboard.txt" | sed 's/^/    /' >&2
            fail "$2: the clipboard does not hold the expected text"
        fi
        sleep 0.1
    done
}

# screen_changes WHAT PIXELS COMMAND...: runs COMMAND and waits until the screen, once still,
# differs from the screen before by more than PIXELS pixels. For the windows inside the frame
# (the palette, the document window, the dialogs), which X does not see.
screen_changes() {
    local what=$1 least=$2 changed
    shift 2
    settled_screenshot "$work/before.png"
    "$@"
    local deadline=$((SECONDS + 10))
    while :; do
        sleep 0.1
        settled_screenshot "$work/after.png"
        changed=$(pixels_changed "$work/before.png" "$work/after.png")
        [ "$changed" -gt "$least" ] && return 0
        [ $SECONDS -lt $deadline ] || fail "$what: the screen did not change ($changed pixels)"
    done
}

# press_ok RUN [SHOT]: Enter on the title screen presses "OK": the title screen goes, the palette
# and the document window come. Leaves the screen before in SHOT, the screen after in
# $work/started.png.
press_ok() {
    local title=${2:-$work/title.png}
    activate_frame
    settled_screenshot "$title"
    keys Return
    sleep 0.3
    settled_screenshot "$work/started.png"
    local changed
    changed=$(pixels_changed "$title" "$work/started.png")
    # The title screen's picture alone is 576 by 320 pixels.
    [ "$changed" -gt 50000 ] || fail "Enter on the title screen changed only $changed pixels: \"OK\" was not pressed"
    step "$1: Enter pressed \"OK\" on the title screen ($changed pixels changed)"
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

press_ok "run 1" "$build/realwindow-title.png"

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

template='<HTML="3.00">\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n'
template+='<BODY BGCOLOR= VLINK= ALINK= LINK= TEXT= BACKGROUND= BGPROPERTIES= >\r\n<BASEFONT SIZE="3">\r\n'

keys Return
type_text "A second line"
keys Return
# What the document holds, as it should be saved (less the CR LF a save adds).
page="$template$typed\r\nA second line\r\n"

# --- Run 1: the HTML menu's shortcuts -----------------------------------------------------------

# Each inserts its markup and a line break at the caret. Ctrl+S is "&Strong", Ctrl+O "&Comment":
# the shortcuts of the HTML menu, not of saving and opening.
keys ctrl+p shift+F1 ctrl+h ctrl+s ctrl+o ctrl+r
page+='<P ALIGN="LEFT">\r\n<H1 ALIGN="LEFT"></H1>\r\n<HR>\r\n<STRONG></STRONG>\r\n<!--><-->\r\n<BR>\r\n'
step "run 1: typed Ctrl+P, Shift+F1, Ctrl+H, Ctrl+S, Ctrl+O and Ctrl+R"

# --- Run 1: paste what another program put on the clipboard -------------------------------------

put_on_clipboard "Offered by xclip"
keys ctrl+v Return
page+='Offered by xclip\r\n'
step "run 1: Ctrl+V pasted the text xclip put on the clipboard"

# --- Run 1: dialogs opened by their shortcuts ----------------------------------------------------

# The image dialog (some 440 by 240 pixels) comes with the focus in its first field; Tab goes
# from field to field, Return presses its default button "OK".
screen_changes "Ctrl+I showing \"Add an Image\"" 20000 keys ctrl+i
type_text "pics/cat.gif"
keys Tab
type_text "LEFT"
keys Tab
type_text "A cat"
settled_screenshot "$build/realwindow-image-dialog.png"
screen_changes "Return on \"Add an Image\"" 20000 keys Return
page+='<IMG SRC="pics/cat.gif" ALIGN = "LEFT" ALT = "A cat">\r\n'
step "run 1: Ctrl+I showed \"Add an Image\"; its fields filled and Return pressed \"OK\""

# Ctrl+A is the Define Link dialog's shortcut, in the editor box too (not "select all").
screen_changes "Ctrl+A showing \"Define Link\"" 20000 keys ctrl+a
type_text "http://example.com/a?b=1&c=2"
screen_changes "Return on \"Define Link\"" 20000 keys Return
page+='<A HREF="http://example.com/a?b=1&c=2"></A>\r\n'
step "run 1: Ctrl+A showed \"Define Link\"; its URL typed and Return pressed \"OK\""

# --- Run 1: copy for another program ----------------------------------------------------------

# Select the whole document with the keys of the editor box (Ctrl+A is Define Link), copy it, and
# read the clipboard with xclip: the document's text, CR LF line breaks and all.
keys ctrl+Home ctrl+shift+End ctrl+c
printf '%b' "$page" >"$expected/copied.txt"
expect_clipboard "$expected/copied.txt" "Ctrl+C on the whole document"
keys ctrl+End
step "run 1: Ctrl+C put the selected document on the clipboard, as xclip reads it"

# --- Run 1: Save File As ------------------------------------------------------------------------

# A save writes the text and one CR LF.
printf '%b' "$page" '\r\n' >"$expected/page.html"
file_menu "Save File As..."
file_dialog "Save As" "$files/page.html"
expect_file "$files/page.html" "$expected/page.html" "Save File As"
step "run 1: \"Save File As...\" wrote the typed page, CR LF line breaks and one CR LF behind"

# Every byte value, opened and saved again, comes back with one CR LF behind.
for value in $(seq 0 255); do printf "\\$(printf '%03o' "$value")"; done >"$files/bytes.html"
[ "$(stat -c %s "$files/bytes.html")" = 256 ] || fail "could not write the file of every byte value"
{ cat "$files/bytes.html"; printf '\r\n'; } >"$expected/bytes.html"
file_menu "&Open"
file_dialog "Open" "$files/bytes.html"
file_menu "Save File As..."
file_dialog "Save As" "$files/resaved.html"
expect_file "$files/resaved.html" "$expected/bytes.html" "open and save of every byte value"
step "run 1: a file of every byte value 0-255 opened and saved again unchanged, plus one CR LF"

# --- Run 1: Exit after a save asks nothing ----------------------------------------------------


file_menu "E&xit"
wait_for 10 "the program to end on Exit after a save" app_gone
step "run 1: Exit after a save ended the program with no question"

# --- Run 2: the unsaved-work question: Cancel returns to the editor, Yes saves and ends --------

start_program "run 2"
press_ok "run 2"
# "&New" on the File menu throws the text away for a fresh page template, asking nothing.
type_text "Thrown away by New"
file_menu "&New"
sleep 0.3
[ -z "$(other_windows)" ] || fail "\"&New\" showed a window"
type_text "Unsaved work"
file_menu "E&xit"
wait_window "Error Message"
keys Escape
wait_for 10 "the question to close on Esc" window_gone "Error Message"
sleep 0.5
app_running || fail "Esc on the unsaved-work question ended the program: the work is lost"
step "run 2: Esc on \"You have not saved your work. Save?\" returned to the editor"

type_text " kept"
printf '%b' "$template" 'Unsaved work kept\r\n' >"$expected/answered-yes.html"
file_menu "E&xit"
wait_window "Error Message"
keys y
file_dialog "Save As" "$files/answered-yes.html"
wait_for 10 "the program to end after Yes and the save" app_gone
expect_file "$files/answered-yes.html" "$expected/answered-yes.html" "Yes to the unsaved-work question"
step "run 2: \"&New\" gave a fresh page; Yes saved it through the Save dialog and ended the program"

# --- Run 3: a cancelled Save dialog writes nothing; No ends the program and writes nothing -----

start_program "run 3"
press_ok "run 3"

# --- Run 3: a message box shows its title whole -------------------------------------------------

# The title whole, as openbox draws it in a bar wide enough: the frame's own, renamed for a moment.
activate_frame
xdotool set_window --name "BrannowPordune" "$frame"
sleep 0.3
settled_screenshot "$work/renamed.png"
xdotool set_window --name "Brannow Pordune" "$frame"
read -r fx fy fw fh < <(client_area "$frame")
whole=$(title_ink "$work/renamed.png" "$fx" "$fy" "$fw")

# Emptied, the document has nothing to save: "Save File As..." shows "Nothing to Save" under the
# application title, a short text in a box that must still be wide enough for its title.
keys ctrl+Home ctrl+shift+End Delete
file_menu "Save File As..."
wait_window "BrannowPordune"
sleep 0.3
settled_screenshot "$build/realwindow-message.png"
read -r mx my mw mh < <(client_area "$window")
shown=$(title_ink "$build/realwindow-message.png" "$mx" "$my" "$mw")
keys Return
wait_for 10 "\"Nothing to Save\" to close" window_gone "BrannowPordune"
[ "$whole" -ge 60 ] || fail "the title \"BrannowPordune\" drawn whole is only $whole pixels wide"
[ "$shown" -ge "$whole" ] || fail "\"Nothing to Save\" (${mw}x${mh}) shows its title in $shown pixels, not the $whole it takes whole"
step "run 3: \"Nothing to Save\" (${mw}x${mh}) shows its title \"BrannowPordune\" whole ($shown pixels)"
step "run 3: screenshot written to $build/realwindow-message.png"

type_text "Thrown away"
before=$(ls -A "$files")
file_menu "Save File As..."
wait_window "Save As"
keys Escape
wait_for 10 "the Save dialog to close on Esc" window_gone "Save As"
[ "$(ls -A "$files")" = "$before" ] || fail "a cancelled Save dialog wrote a file"
step "run 3: Esc in the Save dialog wrote nothing"

# Nothing was saved, so Exit asks.
file_menu "E&xit"
wait_window "Error Message"
keys n
wait_for 10 "the program to end after No" app_gone
[ "$(ls -A "$files")" = "$before" ] || fail "No to the unsaved-work question wrote a file"
step "run 3: No ended the program and wrote nothing"

# --- Run 4: a save past a file-size limit fails with a message; the program and the file stay --

# Such a save used to end the program by the signal SIGXFSZ, with the work unsaved.
# Some 1 MB of page, to be saved over a small file under a limit of 256 KiB.
yes '<P>A line of a large page, saved under a limit on the size of files.</P>' | head -n 15000 \
    | sed 's/$/\r/' >"$files/large.html"
printf 'old page\r\n' >"$files/limited.html"
cp "$files/limited.html" "$expected/limited.html"
before=$(ls -A "$files")
start_program "run 4" 256
press_ok "run 4"
file_menu "&Open"
file_dialog "Open" "$files/large.html"
file_menu "Save File As..."
wait_window "Save As"
keys ctrl+a BackSpace
type_text "$files/limited.html"
keys Return
# The file dialog asks before it replaces a file, in a box of its own bearing its title.
save_as_windows() { [ "$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Save As$' 2>/dev/null | wc -l)" -ge 2 ]; }
wait_for 10 "the file dialog to ask before replacing limited.html" save_as_windows
keys y
wait_window "BrannowPordune"
app_running || fail "the save past the file-size limit ended the program: the work is lost"
keys Return
wait_for 10 "the message to close" window_gone "BrannowPordune"
sleep 0.5
app_running || fail "the program ended after the message about the file-size limit"
cmp -s "$files/limited.html" "$expected/limited.html" || fail "the save past the file-size limit changed limited.html"
[ "$(ls -A "$files")" = "$before" ] || fail "the save past the file-size limit left a file behind: $(ls -A "$files")"
step "run 4: the save past the file-size limit showed a message; the program and limited.html stayed as they were"

file_menu "E&xit"
wait_window "Error Message"
keys n
wait_for 10 "the program to end after No" app_gone

# The program keeps no settings, and Qt's file dialog, shown in every run, wrote none for it.
written=$(ls -A "$work/home/.config" 2>/dev/null)
[ -z "$written" ] || fail "the runs left settings behind in ~/.config: $written"
step "the runs left no settings behind in ~/.config"

step "PASS"
