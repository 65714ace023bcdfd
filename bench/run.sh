#!/usr/bin/env bash
# Runs the benchmarks of a release build and prints one "figure" line per figure.
# Usage: bench/run.sh BUILD_DIR [FIGURE]
set -euo pipefail
build=$1
only=${2:-}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

median_ms() { # command… : median wall time of 10 runs, in ms
  local times=()
  for _ in $(seq 10); do
    local s e
    s=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    e=$(date +%s%N)
    times+=($(( (e - s) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 5p
}

if [[ -z "$only" || "$only" == startup* ]]; then
  bare=$(median_ms "$build/bench/bench_startup_bare")
  ours=$(median_ms "$build/bench/bench_startup_quillex")
  echo "start-up to first paint: quillex ${ours} ms, bare ${bare} ms (median of 10)"
  awk -v a="$ours" -v b="$bare" 'BEGIN { printf "figure startup-vs-bare %.2f ratio goal 1.5\n", a / b }' >>"$out"
fi
if [[ -z "$only" || "$only" == open* || "$only" == offset* ]]; then
  "$build/bench/bench_open" | tee /dev/stderr | grep '^figure' | \
    { if [[ -n "$only" ]]; then grep " $only " || true; else cat; fi; } >>"$out"
fi
cat "$out"
