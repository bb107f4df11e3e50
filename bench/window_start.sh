#!/usr/bin/env bash
# Time from starting the game's window to its first frame on screen, under a virtual display:
# each run starts PERCH with a script of one frame (drawn and presented) and ends it, so the
# process's wall time is the window's start. Runs alternate between the commands given, so a
# busy machine weighs on each alike; prints each one's median, minimum and maximum in ms and the
# machine's load average.
#   bash bench/window_start.sh RUNS 'PERCH [options]' ['PERCH [options]' ...]
# Example, the automatic renderer choice against the software path:
#   bash bench/window_start.sh 15 './build/perch' './build/perch --renderer software'
set -euo pipefail
runs=$1
shift
# shellcheck source=bench/virtual_display.sh
. "$(dirname "$0")/virtual_display.sh" window_start
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
echo "frames 1" > "$work/one.script"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A times
for ((i = 0; i < runs; i++)); do
  c=0
  for command in "$@"; do
    start=$(date +%s%N)
    # shellcheck disable=SC2086  # the command's words are its options
    if ! DISPLAY=":$display" ALSOFT_DRIVERS=null $command --save-dir "$work/save$c" --script "$work/one.script" \
        >"$work/out" 2>&1; then
      echo "window_start: '$command' failed:" >&2
      cat "$work/out" >&2
      exit 1
    fi
    end=$(date +%s%N)
    times[$c]+="$(( (end - start) / 1000 )) "
    c=$((c + 1))
  done
done
c=0
for command in "$@"; do
  # shellcheck disable=SC2086
  sorted=$(printf '%s\n' ${times[$c]} | sort -n)
  n=$(echo "$sorted" | wc -l)
  median=$(echo "$sorted" | sed -n "$(( (n + 1) / 2 ))p")
  printf '%-50s median %7.1f ms  min %7.1f  max %7.1f  (%d runs)\n' "$command" \
    "$(echo "$median / 1000" | bc -l)" "$(echo "$(echo "$sorted" | head -1) / 1000" | bc -l)" \
    "$(echo "$(echo "$sorted" | tail -1) / 1000" | bc -l)" "$n"
  c=$((c + 1))
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
