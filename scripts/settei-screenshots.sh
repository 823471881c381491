#!/usr/bin/env bash
# Pictures of the layout and sort dialogs on a job with three additional
# files and a dozen output items, taken under a virtual X display.
# The locale is the one LANG names (LANG=ja_JP.UTF-8 is what users have).
# Usage: scripts/settei-screenshots.sh [BUILD_DIR] [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-${OUTPUT_DIR:-screenshots}}
mkdir -p "$out"
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target colvane_settei_screenshots
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/tests/dialogs/colvane_settei_screenshots" "$out"
