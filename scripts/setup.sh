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
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
