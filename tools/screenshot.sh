#!/usr/bin/env bash
# Takes a screenshot of the main window under Xvfb: tools/screenshot.sh PROGRAM OUT.png
set -euo pipefail
program=$1
out=$2
command -v xvfb-run >/dev/null && command -v import >/dev/null || {
  echo "needs xvfb and imagemagick: apt-get install -y xvfb imagemagick" >&2
  exit 1
}
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
  QTWEBENGINE_CHROMIUM_FLAGS='--no-sandbox --disable-gpu' QTWEBENGINE_DISABLE_SANDBOX=1 \
    '$program' & pid=\$!
  sleep 4
  import -window root '$out'
  kill \$pid" _ "${@:3}"
