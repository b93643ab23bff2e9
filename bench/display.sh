# Sourced by the benchmark scripts: starts a private Xvfb display (Xvfb picks a free number and
# writes it to a file in the folder $work) with openbox on it, and exports DISPLAY for Qt's xcb
# platform. Sets xvfb_pid and wm_pid for the caller's clean-up.
start_display() {
    local name=$1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
    [[ -s $work/display ]] || { echo "$name: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=:$(head -n1 "$work/display")
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY

    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
}
