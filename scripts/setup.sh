#!/usr/bin/env bash
# Installs the Debian 12 packages that Perch builds and runs with, skipping those already present.
# Safe to run again: it only calls apt-get when something is missing. Further package names given
# as arguments are installed too (the web build's tools).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libbox2d-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev zlib1g-dev
  libopenal-dev
  libsqlite3-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  libcli11-dev
  fonts-dejavu-core
  xvfb xauth
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# Another installation may hold the package manager's lock (an unattended upgrade, a second
# set-up): wait for it, up to PERCH_APT_WAIT seconds (default 300), instead of failing at once.
wait_seconds=${PERCH_APT_WAIT:-300}
lock_trouble="Could not get lock|Unable to acquire|Unable to lock"
apt_get() {
  local deadline=$((SECONDS + wait_seconds)) log status
  log=$(mktemp)
  while true; do
    # apt waits for the dpkg lock itself; the lists' lock of `update` is waited for here.
    status=0
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout="$wait_seconds" "$@" 2>"$log" || status=$?
    if [ "$status" -eq 0 ] || ! grep -qE "$lock_trouble" "$log"; then
      cat "$log" >&2
      rm -f "$log"
      return "$status"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$log" >&2
      rm -f "$log"
      echo "setup: another package installation still holds the package manager's lock after ${wait_seconds} s;" \
           "let it finish (or set PERCH_APT_WAIT to wait longer), then run this again" >&2
      return 1
    fi
    echo "setup: another package installation holds the package manager's lock; waiting for it" >&2
    sleep 10
  done
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
