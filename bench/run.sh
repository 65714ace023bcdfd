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
  "$build/bench/bench_open" | tee >(grep -v '^figure' >&2) | grep '^figure' | \
    { if [[ -n "$only" ]]; then grep " $only " || true; else cat; fi; } >>"$out"
fi
if [[ -z "$only" || "$only" == designer* || "$only" == engine* ]]; then
  page=$(mktemp --suffix=.html)
  python3 - "$page" <<'PY'
import random, sys
random.seed(3)
rows = []
size = 0
i = 0
while size < 1024 * 1024:
    row = '<tr><td class="c%d">Zelle %d &auml;</td><td><a href="p%d.html">Link %d</a></td></tr>\r\n' % (i % 9, i, i, random.randint(0, 10**6))
    rows.append(row); size += len(row); i += 1
open(sys.argv[1], 'w').write('<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">\r\n<html><head><title>Bench</title></head><body><table>\r\n' + ''.join(rows) + '</table></body></html>\r\n')
PY
  peer=( $("$build/bench/bench_designer_peer" "$page" 2>/dev/null) )
  ours=( $("$build/bench/bench_designer" "$page" 2>/dev/null) )
  rm -f "$page"
  echo "1 MB page: peer load ${peer[0]} ms, load+outerHTML ${peer[1]} ms; quillex to designer ${ours[0]} ms, back with extraction ${ours[1]} ms; engine call median ${ours[2]} ms; longest UI stall while loading ${ours[3]} ms"
  # The peer's whole run (load and read back) is the measure for each way.
  awk -v a="${ours[0]}" -v b="${peer[1]}" 'BEGIN { printf "figure designer-switch-in-vs-peer %.2f ratio goal 1.2\n", a / b }' >>"$out"
  awk -v a="${ours[1]}" -v b="${peer[1]}" 'BEGIN { printf "figure designer-switch-out-vs-peer %.2f ratio goal 1.2\n", a / b }' >>"$out"
  echo "figure engine-call-median ${ours[2]} ms goal 1" >>"$out"
  echo "figure designer-load-longest-ui-stall ${ours[3]} ms goal 100" >>"$out"
fi
cat "$out"
