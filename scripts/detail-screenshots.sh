#!/usr/bin/env bash
# Pictures of New as a user goes through it: the job detail dialog empty and
# filled, the additional-file dialog, and the main window with the new job,
# taken under a virtual X display.
# The locale is the one LANG names (LANG=ja_JP.UTF-8 is what users have).
# Usage: scripts/detail-screenshots.sh [BUILD_DIR] [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-${OUTPUT_DIR:-screenshots}}
mkdir -p "$out"
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target colvane_detail_screenshots
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "$build/tests/app/colvane_detail_screenshots" "$out"
