#!/usr/bin/env bash
# A short run of one fuzz target from its seed corpus, as make test does it. New inputs go to
# a fresh folder under the build tree, never into the seeds; a crash is saved there too and
# fails the run.
set -euo pipefail
target=$1 seeds=$2 work=$3 seconds=$4
rm -rf "$work"
mkdir -p "$work/corpus"
exec "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds"
