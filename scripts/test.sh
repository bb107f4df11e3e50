#!/usr/bin/env bash
# Installs what is missing, builds everything (game, tests, benchmarks) and runs every test.
# With --sanitize: a build with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/,
# the whole test suite on it, then the random player for 200,000 inputs over every scene; the
# first report of either sanitizer fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ "${1:-}" = "--sanitize" ]; then
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" -DPERCH_SANITIZE=ON
  cmake --build build-sanitize -j"$(nproc)"
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
  ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build-sanitize/perch monkey --inputs 200000 --seed 1
  exit 0
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
