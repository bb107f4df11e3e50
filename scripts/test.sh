#!/usr/bin/env bash
# Installs what is missing, builds everything (game, tests, benchmarks) and runs every test.
#   bash scripts/test.sh [--web]
# The web tests (the web build in a real browser, and its playthrough against this build) run
# too when the web build is there (build-web, made by scripts/web.sh), or with --web, which makes it.
set -euo pipefail
cd "$(dirname "$0")/.."
web=0
[ "${1:-}" = "--web" ] && web=1
[ -f build-web/site/perch.wasm ] && web=1
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
if [ $web -eq 1 ]; then
  bash scripts/web.sh --build-only
  (cd tests/web && node --test game.test.mjs playthrough.test.mjs)
fi
