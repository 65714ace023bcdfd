#!/usr/bin/env bash
# Runs the benchmarks of a release build and prints one "figure" line per figure.
# Usage: bench/run.sh BUILD_DIR [FIGURE]
set -euo pipefail
build=$1
only=${2:-}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

median_us() { # command… : median wall time of 11 runs, in microseconds
  local times=()
  for _ in $(seq 11); do
    local s e
    s=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    e=$(date +%s%N)
    times+=($(( (e - s) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 6p
}

if [[ -z "$only" || "$only" == startup* ]]; then
  "$build/bench/bench_startup_bare" >/dev/null 2>&1 || true # warm the file cache for both
  "$build/bench/bench_startup_quillex" >/dev/null 2>&1 || true
  bare=$(median_us "$build/bench/bench_startup_bare")
  ours=$(median_us "$build/bench/bench_startup_quillex")
  echo "start-up to first paint: quillex ${ours} us, bare ${bare} us (median of 11)"
  awk -v a="$ours" -v b="$bare" 'BEGIN { printf "figure startup-vs-bare %.2f ratio goal 1.5\n", a / b }' >>"$out"
fi
if [[ -z "$only" || "$only" == open* || "$only" == offset* ]]; then
  "$build/bench/bench_open" | tee /dev/stderr | grep '^figure' | \
    { if [[ -n "$only" ]]; then grep " $only " || true; else cat; fi; } >>"$out"
fi
cat "$out"
