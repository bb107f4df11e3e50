#!/usr/bin/env bash
# Installs what is missing, builds everything (game, tests, benchmarks) and runs every test.
#   bash scripts/test.sh [--web | --sanitize]
# The web tests (the web build in a real browser, and its playthrough against this build) run
# too when the web build is there (build-web, made by scripts/web.sh), or with --web, which makes it.
# --sanitize instead builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/
# and runs the whole test suite on it, then the random player for 200,000 inputs over every
# scene; the first report of either sanitizer fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  # The same compiler as the other builds: physics and sounds come out bit for bit the same, as
  # the tests expect (clang's floating point differs in the last bits).
  bash scripts/setup.sh
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" -DPERCH_SANITIZE=ON
  cmake --build build-sanitize -j"$(nproc)"
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
  # The instrumented game runs a few times slower: a frame counts as stalled after 5 s, not 1 s.
  # PERCH_MONKEY_INPUTS sets how many inputs it plays (200,000 unless set).
  ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build-sanitize/perch monkey \
    --inputs "${PERCH_MONKEY_INPUTS:-200000}" --seed 1 --jobs "$(nproc)" --slow-frame 5
  exit 0
fi
web=0
[ "${1:-}" = "--web" ] && web=1
[ -f build-web/site/index.html ] && web=1
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
if [ $web -eq 1 ]; then
  bash scripts/web.sh --build-only
  (cd tests/web && node --test game.test.mjs app.test.mjs pixels.test.mjs playthrough.test.mjs)
fi
