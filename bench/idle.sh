#!/usr/bin/env bash
# Processor time an open editor takes while nobody touches it (the caret blinking), the editor
# box beside a bare QPlainTextEdit, in a real window under a private Xvfb display with openbox.
#
#   bench/idle.sh [BUILD_DIR] [SECONDS] [MEGABYTES]      (defaults: build, 5, 5)
#
# For each widget and page (one long line of minified HTML, and ordinary lines of the same
# size) it starts bench/bench_idle, waits until the page is shown and the process has calmed
# down (WARM_S, 3 s), then reads the process's user and system time from /proc/PID/stat at the
# start and the end of SECONDS seconds. Target: at most 5 ms of processor time per second.
# Needs Xvfb, openbox, xprop and xdotool.
set -u
export LC_ALL=C

build=${1:-build}
seconds=${2:-5}
megabytes=${3:-5}
warm=${WARM_S:-3}
subject=$build/bench/bench_idle
[[ -x $subject ]] || { echo "idle.sh: $subject is not built" >&2; exit 2; }
for tool in Xvfb openbox xprop xdotool; do
    command -v "$tool" >/dev/null || { echo "idle.sh: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid= wm_pid=
cleanup() {
    [[ -n ${wm_pid} ]] && kill "$wm_pid" 2>/dev/null
    [[ -n ${xvfb_pid} ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/display.sh"
start_display idle.sh

ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks
cpu_ticks() {
    local line
    read -r line <"/proc/$1/stat" || return 1
    line=${line##*) }
    set -- $line
    echo $(( ${12} + ${13} ))
}

# Prints the processor time per second, in ms, of one widget holding one page.
measure() {
    local widget=$1 kind=$2 pid line before after
    coproc SUBJECT { exec "$subject" "$widget" "$kind" "$megabytes" 2>/dev/null; }
    pid=$SUBJECT_PID
    read -r -t 120 -u "${SUBJECT[0]}" line
    [[ $line == ready ]] || { echo "idle.sh: $widget $kind did not start" >&2; kill "$pid" 2>/dev/null; echo "-"; return; }
    # The caret blinks only in the active window.
    xdotool search --sync --onlyvisible --pid "$pid" windowactivate --sync >/dev/null 2>&1
    sleep "$warm"
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    awk -v a="$before" -v b="$after" -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.1f", (b - a) * 1000 / t / s}'
}

echo "Idle processor time under Xvfb ($DISPLAY) with openbox, caret blinking, over $seconds s after $warm s"
echo "ms of processor time per second; target <= 5 for the editor box"
printf '%-28s %12s %16s\n' "page" "EditorBox" "QPlainTextEdit"
for kind in line lines; do
    ours=$(measure editor "$kind")
    bare=$(measure bare "$kind")
    name="$megabytes MB, one line"
    [[ $kind == lines ]] && name="$megabytes MB of lines"
    verdict=$(awk -v o="$ours" 'BEGIN {print (o != "-" && o <= 5.0) ? "met" : "MISSED"}')
    printf '%-28s %12s %16s   %s\n' "$name" "$ours" "$bare" "$verdict"
done
