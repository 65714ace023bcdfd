#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and checks what a desktop needs of it:
# tests/packaging/check-install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" --strip >/dev/null

# The command, and the updater, engine and help pages beside the editor.
[[ -x "$prefix/bin/quillex" ]] || fail "bin/quillex missing or not executable"
editor=$(readlink -f "$prefix/bin/quillex")
folder=$(dirname "$editor")
[[ "$(basename "$editor")" == Quillex ]] || fail "bin/quillex points to $editor"
[[ "$folder" == "$prefix"/* ]] || fail "bin/quillex leaves the prefix: $editor"
[[ -x "$folder/Install" ]] || fail "Install is not beside the editor"
[[ -f "$folder/libquillex_engine.so" ]] || fail "the engine library is not beside the editor"
[[ -f "$folder/help/de/index.html" && -f "$folder/help/en/index.html" ]] || fail "help pages missing"

# The desktop entry: valid, for HTML and XHTML pages, with an icon that exists.
desktop="$prefix/share/applications/quillex.desktop"
[[ -f "$desktop" ]] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
mime=$(sed -n 's/^MimeType=//p' "$desktop")
for type in text/html application/xhtml+xml; do
  [[ ";$mime" == *";$type;"* ]] || fail "MimeType lacks $type: $mime"
done
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon $icon"
echo "installed tree in order"
