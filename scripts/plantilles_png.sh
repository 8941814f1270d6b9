#!/usr/bin/env bash
# Renders the first page of every report template, filled from the fixture
# project, to PNG: scripts/plantilles_png.sh [output folder] (default
# build/plantilles). Needs a build (render_plantilles) and pdftoppm.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KARVO_BUILD_DIR:-$root/build}"
out="${1:-$build/plantilles}"
cmake --build "$build" --target render_plantilles >/dev/null
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen "$build/tests/render_plantilles" "$out" "$root/data/program/rpt"
for pdf in "$out"/*.pdf; do
  pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$pdf" "${pdf%.pdf}"
done
ls "$out"/*.png
