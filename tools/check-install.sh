#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks that the game runs from there alone.
# Usage: tools/check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
prefix=$(mktemp -d "${TMPDIR:-/tmp}/korvane-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

for f in bin/korvane share/applications/korvane.desktop share/icons/hicolor/scalable/apps/korvane.svg \
         share/korvane/assets/ccsRes; do
  [ -e "$prefix/$f" ] || fail "$f is missing from the prefix"
done
[ -x "$prefix/bin/korvane" ] || fail "bin/korvane is not executable"
grep -q '^Exec=korvane$' "$prefix/share/applications/korvane.desktop" || fail "the desktop entry does not start korvane"
grep -q '^Icon=korvane$' "$prefix/share/applications/korvane.desktop" || fail "the desktop entry names no icon"
desktop-file-validate "$prefix/share/applications/korvane.desktop" ||
  fail "the desktop entry does not follow the desktop entry rules"

# The program and its libraries find each other relative to the prefix, never in the build tree.
for elf in "$prefix"/bin/korvane "$prefix"/lib*/*.so; do
  [ -e "$elf" ] || continue
  if readelf -d "$elf" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "$(basename "$elf") looks for libraries in the build tree"
  fi
done

# Started from elsewhere with a home of its own and nothing pointing at the build: it must find its
# content and draw its first screen.
home="$prefix/home"
mkdir -p "$home"
(cd / && env -u KV_ASSET_DIR HOME="$home" XDG_DATA_HOME="$home/data" \
   "$prefix/bin/korvane" --shot "$prefix/first.png" --frames 20) >"$prefix/run.log" 2>&1 ||
  { cat "$prefix/run.log" >&2; fail "the installed game did not run"; }
[ -s "$prefix/first.png" ] || fail "the installed game drew nothing"
[ -d "$home/data/korvane" ] || fail "the installed game kept no data folder"
echo "install check: ok"
