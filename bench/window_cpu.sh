#!/usr/bin/env bash
# CPU share of the game's window process (all its threads), under a virtual display:
#   bash bench/window_cpu.sh PERCH SECONDS [--click X Y] [perch options...]
# Starts Xvfb on a free display, runs PERCH with the options (a window of its default size),
# waits 4 s for it to settle, clicks at window point (X, Y) when asked (xdotool), then reads
# utime + stime from /proc over SECONDS and prints the share of one core in percent.
# Example, the main menu idle for 20 s on a fresh save folder:
#   bash bench/window_cpu.sh ./build/perch 20 --save-dir "$(mktemp -d)"
set -euo pipefail
perch=$1
seconds=$2
shift 2
click=()
if [ "${1:-}" = "--click" ]; then
  click=("$2" "$3")
  shift 3
fi
# shellcheck source=bench/virtual_display.sh
. "$(dirname "$0")/virtual_display.sh" window_cpu
game=""
trap 'kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null' EXIT
sleep 1
DISPLAY=":$display" "$perch" "$@" >/dev/null 2>&1 &
game=$!
sleep 4
if [ ${#click[@]} -eq 2 ]; then
  window=$(DISPLAY=":$display" xdotool search --name Perch | head -1)
  DISPLAY=":$display" xdotool mousemove --window "$window" "${click[0]}" "${click[1]}" click 1
fi
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
echo "window_cpu: load average $(cut -d" " -f1-3 /proc/loadavg)" >&2
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.1f\n", t * 100 / (hz * s) }'
