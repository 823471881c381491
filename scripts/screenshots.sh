#!/usr/bin/env bash
# Screenshots of the desktop application as a user sees it: the real windows
# on a virtual display with a Japanese font, in the locale LANG names
# (LANG=ja_JP.UTF-8 is what users have).
#
# Usage: scripts/screenshots.sh [MODE] [BUILD_DIR] [OUTPUT_DIR]
#   main      (the default) the program itself, driven by keys and clicks
#             (tools/screenshots/main_window.sh): main-empty, main-selected,
#             window-menu, about, kakunin (業務の確認), delete-question,
#             file-chooser
#   detail    New as a user goes through it: shousai-new, huka-file,
#             shousai, main-after-new
#   settings  the layout and sort dialogs on a job with three additional
#             files: layout, layout-tab03, layout-keep-selection, sort
#   windows   every window of colvane.exe as the system's dialog manager
#             draws it, under Wine, from the Windows build (BUILD_DIR defaults
#             to build-windows, which scripts/build-windows.sh builds):
#             windows-*.png
#   guide     main, detail and settings under LANG=ja_JP.UTF-8 into
#             docs/images/, keeping only the pictures the guide shows
# BUILD_DIR defaults to build (configured and built when a program is
# missing), OUTPUT_DIR to screenshots/ (screenshots-windows/ for windows).
# Needs the tools of `bash scripts/install-deps.sh --screenshots` (Xvfb,
# xdotool, ImageMagick, openbox for title bars) and fonts-ipafont-gothic;
# the windows mode wine64; the guide mode the ja_JP.UTF-8 locale, which
# install-deps.sh makes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

mode=main
case "${1:-}" in
  main | detail | settings | windows | guide) mode=$1; shift ;;
  --windows) mode=windows; shift ;;
esac

# One virtual screen for every mode: large enough for the largest window,
# at the resolution the dialogs' units were drawn for.
display_args="-screen 0 1024x768x24 -dpi 96"
on_display() { xvfb-run -a -s "$display_args" "$@"; }

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is needed" >&2; exit 1; }
  done
}

# Brings the named targets of BUILD_DIR up to date, configuring it first
# when it has never been.
build_targets() {
  local build=$1
  shift
  [[ -f "$build/CMakeCache.txt" ]] ||
    cmake -S . -B "$build" -G Ninja -DCOLVANE_GUI=ON -DCOLVANE_CLI=ON -DCOLVANE_TESTS=ON >/dev/null
  cmake --build "$build" -j "${COLVANE_JOBS:-2}" --target "$@"
}

shoot_main() {
  local build=$1 out=$2
  need xdotool import convert
  build_targets "$build" colvane colvane-cli
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"; trap - RETURN' RETURN
  mkdir -p "$out" "$work/empty" "$work/jobs"
  # A folder whose job list holds no job: a count of 0.
  printf '\0\0\0\0' >"$work/empty/GyoumumeiList.dat"
  # Three jobs made from the example job, its files copied beside them (its
  # data paths are relative to the folder of the job file).
  cp examples/*.csv "$work/jobs/"
  local name
  for name in 月次売上 得意先別売上 商品マスタ確認; do
    sed -e "s|\"name\": \"月次売上\"|\"name\": \"$name\"|" \
      examples/monthly-sales.json >"$work/$name.json"
    "$build/cli/colvane-cli" import --dir "$work/jobs" "$work/$name.json" >/dev/null
  done
  # 業務の確認 shows a near miss and the job's last runs: in the copy (the
  # example itself has no near miss), one customer code of the sales written
  # full-width, then three runs of the job the window opens for.
  iconv -f CP932 -t UTF-8 "$work/jobs/sales.csv" | sed '0,/,C03,/s//,Ｃ０３,/' |
    iconv -f UTF-8 -t CP932 >"$work/sales.csv" && mv "$work/sales.csv" "$work/jobs/sales.csv"
  for _ in 1 2 3; do "$build/cli/colvane-cli" run --dir "$work/jobs" 得意先別売上; done
  on_display bash ${TRACE:+-x} tools/screenshots/main_window.sh "$root/$build/app/colvane" "$work" "$out"
}

# The programs of tools/screenshots/ picture dialogs in a state a key
# script cannot reach reliably; they draw through the X display.
shoot_detail() {
  build_targets "$1" colvane_detail_screenshots
  mkdir -p "$2"
  QT_QPA_PLATFORM=xcb on_display "$1/tools/screenshots/colvane_detail_screenshots" "$2"
}

shoot_settings() {
  build_targets "$1" colvane_settei_screenshots
  mkdir -p "$2"
  QT_QPA_PLATFORM=xcb on_display "$1/tools/screenshots/colvane_settei_screenshots" "$2"
}

shoot_windows() {
  local build=$1 out=$2
  local shots=$build/bin/colvane_win32_screenshots.exe
  [[ -f "$shots" ]] || shots=$build/tools/screenshots/colvane_win32_screenshots.exe
  [[ -f "$shots" ]] || { echo "screenshots: build colvane_win32_screenshots.exe first (scripts/build-windows.sh)" >&2; exit 1; }
  need convert
  local wine wineserver work
  wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
  wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
  work=$(mktemp -d)
  export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"; trap - RETURN' RETURN
  mkdir -p "$out" "$work/bmp"
  on_display bash -c '
    set -euo pipefail
    "$1" wineboot --init >/dev/null 2>&1
    bash scripts/windows-prefix.sh --managed
    "$1" "$2" "$("$1" winepath -w "$3" 2>/dev/null | tr -d "\r")"
  ' _ "$wine" "$shots" "$work/bmp"
  local bmp
  for bmp in "$work"/bmp/*.bmp; do
    convert "$bmp" "$out/windows-$(basename "${bmp%.bmp}").png"
  done
  echo "wrote $(ls "$out" | grep -c '^windows-') pictures into $out"
}

shoot_guide() {
  local build=$1 out=docs/images
  if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8'; then
    echo "screenshots: the ja_JP.UTF-8 locale is missing (bash scripts/install-deps.sh --screenshots makes it)" >&2
    exit 1
  fi
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 LANGUAGE=ja
  # The Windows pictures are taken apart (mode windows); the rest afresh,
  # so that no picture shows an older window.
  mkdir -p "$out"
  find "$out" -maxdepth 1 -name '*.png' ! -name 'windows-*' -delete
  shoot_main "$build" "$out"
  shoot_detail "$build" "$out"
  shoot_settings "$build" "$out"
  local shown png name
  shown=$(grep -o 'images/[^)]*\.png' docs/guide.ja.md | sed 's|images/||' | sort -u)
  for png in "$out"/*.png; do
    grep -qx "$(basename "$png")" <<<"$shown" || rm -f "$png"
  done
  for name in $shown; do
    [[ -f "$out/$name" ]] || { echo "screenshots: $name was not taken" >&2; exit 1; }
  done
}

need xvfb-run
if [[ "$mode" == windows ]]; then
  shoot_windows "${1:-build-windows}" "$(realpath -m "${2:-${OUTPUT_DIR:-$root/screenshots-windows}}")"
  exit 0
fi
build=${1:-${BUILD_DIR:-build}}
out=$(realpath -m "${2:-${OUTPUT_DIR:-$root/screenshots}}")
"shoot_$mode" "$build" "$out"
[[ "$mode" == guide ]] && out=docs/images
ls -1 "$out"
