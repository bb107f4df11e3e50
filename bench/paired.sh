#!/usr/bin/env bash
# Runs a benchmark of this checkout's build paired with the same benchmark built from another
# commit (the previous one unless named), alternating the two so a busy machine weighs on both
# alike, and prints each figure's median for both and their ratio, with the machine's load.
#   bash bench/paired.sh BENCH [--base REF] [--runs N] [benchmark options...]
# Example, the menu frame against the commit before:
#   bash bench/paired.sh menu_bench --benchmark_filter=MenuFrame
# The base is built once per commit in ~/.cache/perch-bench/COMMIT (or PERCH_BENCH_CACHE).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=$1
shift
base=HEAD~1
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) break ;;
  esac
done
commit=$(git rev-parse --short "$base")
cache=${PERCH_BENCH_CACHE:-$HOME/.cache/perch-bench}/$commit
if [ ! -x "$cache/build/bench/$bench" ]; then
  echo "paired: building $bench at $commit in $cache"
  rm -rf "$cache"
  mkdir -p "$cache"
  git archive "$commit" | tar -x -C "$cache"
  cmake -S "$cache" -B "$cache/build" -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build "$cache/build" -j"$(nproc)" --target "$bench" > "$cache/build.log" 2>&1 ||
    { tail -20 "$cache/build.log"; exit 1; }
fi
cmake --build build -j"$(nproc)" --target "$bench" > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 0; i < runs; i++)); do
  "$cache/build/bench/$bench" --benchmark_format=csv "$@" 2>/dev/null | grep -v '^name,' >> "$work/base.csv" || true
  "./build/bench/$bench" --benchmark_format=csv "$@" 2>/dev/null | grep -v '^name,' >> "$work/this.csv" || true
done
echo "load average at end:   $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work/base.csv" "$work/this.csv" "$commit" <<'PY'
import csv, statistics, sys
def medians(path):
    rows = {}
    for r in csv.reader(open(path)):
        if len(r) < 4 or not r[3].replace('.', '', 1).replace('e', '', 1).replace('+', '').replace('-', '').isdigit():
            continue
        rows.setdefault(r[0], []).append((float(r[3]), r[4]))  # cpu_time, time_unit
    return {k: (statistics.median(t for t, _ in v), v[0][1], len(v)) for k, v in rows.items()}
base, this = medians(sys.argv[1]), medians(sys.argv[2])
print(f"{'benchmark':60s} {'base ' + sys.argv[3]:>16s} {'this':>12s} {'this/base':>10s}")
for name in this:
    t, unit, n = this[name]
    if name in base:
        b = base[name][0]
        print(f"{name:60s} {b:13.3f} {unit:2s} {t:9.3f} {unit:2s} {t / b:10.2f}   ({n} runs)")
    else:
        print(f"{name:60s} {'-':>16s} {t:9.3f} {unit:2s}")
PY
