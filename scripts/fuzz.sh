#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang in build-fuzz/ and runs each of them for
# SECONDS (default 60), side by side, from its seed corpus in fuzz/corpus/NAME. New inputs that
# reach new code collect in build-fuzz/corpus/NAME; a crash leaves its input in
# build-fuzz/crashes/NAME/ (make it a case of tests/bad_files). Exits 1 when any harness crashed.
#   bash scripts/fuzz.sh --check  builds them and runs each once over its seed corpus only (no new
#                                 inputs, the same every time), so CI sees that they build and run.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then check=1; fi
seconds="${1:-60}"
bash scripts/setup.sh clang libclang-rt-14-dev
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ="-O1 -g1" \
  -DCMAKE_CXX_COMPILER=clang++ -DPERCH_FUZZ=ON
cmake --build build-fuzz -j"${PERCH_FUZZ_JOBS:-$(nproc)}"
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=0" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Every harness fuzz/CMakeLists.txt builds (each fuzz/NAME_fuzz.cpp).
harnesses=()
for f in fuzz/*_fuzz.cpp; do f=${f##*/}; harnesses+=("${f%_fuzz.cpp}"); done
if [ $check -eq 1 ]; then
  for h in "${harnesses[@]}"; do
    "./build-fuzz/fuzz/${h}_fuzz" -runs=0 "fuzz/corpus/$h" > "build-fuzz/$h-check.log" 2>&1 ||
      { cat "build-fuzz/$h-check.log"; echo "fuzz: $h failed on its seed corpus" >&2; exit 1; }
    echo "fuzz: $h runs its seed corpus ($(find "fuzz/corpus/$h" -type f | wc -l) inputs)"
  done
  exit 0
fi
started=build-fuzz/started
touch "$started"
for h in "${harnesses[@]}"; do
  mkdir -p "build-fuzz/corpus/$h" "build-fuzz/crashes/$h"
  dict=()
  if [ -f "fuzz/$h.dict" ]; then dict=(-dict="fuzz/$h.dict"); fi
  "./build-fuzz/fuzz/${h}_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    "${dict[@]}" -artifact_prefix="build-fuzz/crashes/$h/" "build-fuzz/corpus/$h" "fuzz/corpus/$h" \
    > "build-fuzz/$h.log" 2>&1 &
done
wait || true
failed=0
for h in "${harnesses[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$h.log" | grep -o '[0-9]*$' || echo "?")
  crashes=$(find "build-fuzz/crashes/$h" -type f -newer "$started" | wc -l)
  echo "fuzz: $h: $runs executions in $seconds s, $crashes crashing inputs (build-fuzz/$h.log)"
  if [ "$crashes" -ne 0 ]; then failed=1; fi
done
exit "$failed"
