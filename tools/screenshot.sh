#!/usr/bin/env bash
# Takes a screenshot of the main window under Xvfb: tools/screenshot.sh PROGRAM OUT.png [FILE]
# (FILE: a page whose copy is opened, so that the picture shows highlighted source; the
# editor writes a backup beside what it opens).
set -euo pipefail
program=$1
out=$2
command -v xvfb-run >/dev/null && command -v import >/dev/null || {
  echo "needs xvfb and imagemagick: apt-get install -y xvfb imagemagick" >&2
  exit 1
}
args=()
if [[ $# -ge 3 ]]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  cp "$3" "$scratch/"
  args=("$scratch/$(basename "$3")")
fi
xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
  QTWEBENGINE_CHROMIUM_FLAGS='--no-sandbox --disable-gpu' QTWEBENGINE_DISABLE_SANDBOX=1 \
    '$program' \"\$@\" & pid=\$!
  sleep 8
  import -window root '$out'
  kill \$pid" _ "${args[@]}"
