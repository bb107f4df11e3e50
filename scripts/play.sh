#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Every argument goes to the game:
#   bash scripts/play.sh --save-dir DIR     keep saved progress in DIR
#   bash scripts/play.sh --help             every option
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -x build/perch ]; then
  echo "play.sh: bringing the build up to date (seconds when nothing changed)..."
else
  echo "play.sh: building the game; this takes a few minutes the first time, seconds afterwards..."
fi
mkdir -p build
# The configure step's report matters only when it fails.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > build/configure.log 2>&1 || { cat build/configure.log; exit 1; }
cmake --build build -j"$(nproc)" --target perch
if [ $# -eq 0 ]; then
  echo "play.sh: starting Perch (options go after the command: bash scripts/play.sh --help lists them)"
else
  echo "play.sh: starting Perch with: $*"
fi
exec ./build/perch "$@"
