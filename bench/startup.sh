#!/usr/bin/env bash
# Start-up time of the program beside a bare QMainWindow with a QMdiArea, under a private Xvfb
# display with openbox, in the same run.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]      (defaults: build, 10)
#
# Each run launches the program and watches it from outside: "mapped" is the moment its window
# is mapped (a MapNotify on the root window), "idle" the moment every thread of the process has
# gone to sleep for good (no thread running and no CPU time added for QUIET_MS afterwards), the
# window having been mapped. The two programs take turns, A B A B, after WARMUP runs of each
# that are not counted. Needs Xvfb, openbox, xev and xprop; imagemagick's import for the
# screenshots of the first counted run.
set -u
export LC_ALL=C

build=${1:-build}
runs=${2:-10}
warmup=${WARMUP:-2}
quiet_us=$(( ${QUIET_MS:-300} * 1000 ))
timeout_us=$(( 20 * 1000000 ))

program=$build/brannow-pordune
bare=$build/bench/bench_baremdi
for p in "$program" "$bare"; do
    [[ -x $p ]] || { echo "startup.sh: $p is not built" >&2; exit 2; }
done
for tool in Xvfb openbox xev stdbuf; do
    command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid= wm_pid= xev_pid=
cleanup() {
    [[ -n ${xev_pid} ]] && kill "$xev_pid" 2>/dev/null
    [[ -n ${wm_pid} ]] && kill "$wm_pid" 2>/dev/null
    [[ -n ${xvfb_pid} ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# A display of our own, with openbox.
. "$(dirname "$0")/display.sh"
start_display startup.sh

# Window events on the root window, one line each as they happen.
coproc XEV { exec stdbuf -oL xev -root -event substructure; }
xev_pid=$XEV_PID
xev_fd=${XEV[0]}

drain() { local line; while read -r -t 0.05 -u "$xev_fd" line; do :; done; }

# Sum of the CPU time of every thread, in ns; sets `running` when a thread is on a processor.
sample() {
    local pid=$1 f line total=0
    running=0
    for f in /proc/"$pid"/task/*; do
        read -r line <"$f/stat" 2>/dev/null || continue
        line=${line##*) }
        [[ ${line:0:1} == R ]] && running=1
        read -r line <"$f/schedstat" 2>/dev/null || continue
        total=$(( total + ${line%% *} ))
    done
    cpu_ns=$total
}

# Launches one program and prints "mapped_us idle_us" from the launch.
measure() {
    local exe=$1 shot=${2:-} line start now mapped=0 last_busy last_cpu=-1 pid
    drain
    start=$(now_us)
    "$exe" >/dev/null 2>&1 &
    pid=$!
    last_busy=$start
    while :; do
        # Reading the event pipe is the pause between samples.
        while read -r -t 0.002 -u "$xev_fd" line; do
            if (( mapped == 0 )) && [[ $line == MapNotify* ]]; then
                mapped=$(( $(now_us) - start ))
            fi
        done
        now=$(now_us)
        [[ -d /proc/$pid ]] || { echo "startup.sh: $exe exited" >&2; echo "0 0"; return; }
        sample "$pid"
        if (( running || cpu_ns != last_cpu )); then
            last_busy=$now
            last_cpu=$cpu_ns
        elif (( mapped > 0 && now - last_busy >= quiet_us )); then
            break
        fi
        if (( now - start > timeout_us )); then
            echo "startup.sh: $exe did not settle" >&2
            break
        fi
    done
    if [[ -n $shot ]] && command -v import >/dev/null; then
        import -window root "$shot" 2>/dev/null
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$mapped $(( last_busy - start ))"
}

declare -a prog_mapped prog_idle bare_mapped bare_idle
for (( i = 0; i < warmup; ++i )); do
    measure "$program" >/dev/null
    measure "$bare" >/dev/null
done
for (( i = 0; i < runs; ++i )); do
    shot=
    (( i == 0 )) && shot=$build/startup-program.png
    read -r m d < <(measure "$program" "$shot")
    prog_mapped+=("$m"); prog_idle+=("$d")
    shot=
    (( i == 0 )) && shot=$build/startup-bare.png
    read -r m d < <(measure "$bare" "$shot")
    bare_mapped+=("$m"); bare_idle+=("$d")
done

# min / median in ms of a list of microseconds
stats() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {m = NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2; printf "%7.1f / %7.1f", v[1]/1000, m/1000}'; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

ratios=()
for (( i = 0; i < runs; ++i )); do
    ratios+=("$(awk -v a="${prog_idle[i]}" -v b="${bare_idle[i]}" 'BEGIN {printf "%.4f", (b > 0 ? a / b : 0)}')")
done
ratio=$(median "${ratios[@]}")

echo "Start-up under Xvfb ($DISPLAY) with openbox, $runs runs each after $warmup warm-up runs, A B in turn"
echo "ms from launch, min / median; idle = every thread asleep for ${QUIET_MS:-300} ms after the window mapped"
printf '%-22s %-19s %-19s\n' "" "window mapped" "idle"
printf '%-22s %s   %s\n' "Brannow Pordune" "$(stats "${prog_mapped[@]}")" "$(stats "${prog_idle[@]}")"
printf '%-22s %s   %s\n' "bare QMainWindow+MDI" "$(stats "${bare_mapped[@]}")" "$(stats "${bare_idle[@]}")"
verdict=$(awk -v r="$ratio" 'BEGIN {print (r <= 2.0) ? "met" : "MISSED"}')
printf 'idle ratio, median of the pairs: x%.2f (target <= 2.00) %s\n' "$ratio" "$verdict"
echo "screenshots of the first counted run: $build/startup-program.png, $build/startup-bare.png"
