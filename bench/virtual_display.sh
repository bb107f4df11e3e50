# Sourced by the window benchmarks: starts Xvfb on the first free display from :90 and sets
# `display` (its number) and `xvfb` (its process). NAME is the caller's name for messages.
#   . bench/virtual_display.sh NAME
display=""
for n in $(seq 90 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "$1: no free display" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
