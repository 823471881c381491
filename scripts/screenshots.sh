#!/usr/bin/env bash
# Screenshots of the desktop application as a user sees it: the real program
# under Xvfb with a Japanese font, driven by xdotool, captured with
# ImageMagick, in the locale LANG names (LANG=ja_JP.UTF-8 is what users
# have). Writes into OUTPUT_DIR (default screenshots/, not kept in git):
#   main-empty.png      the main window over a job folder with no jobs
#   main-selected.png   three jobs, the second one selected
#   window-menu.png     the window menu with 業務の確認 and the About entry
#   kakunin.png         業務の確認 of the selected job, its work finished
#   about.png           the About box
#   delete-question.png the question before a job is deleted
#   file-chooser.png    the file chooser of "参照" in the job detail dialog
# Needs: xvfb-run, xdotool, ImageMagick (import, convert), fonts-ipafont-gothic;
# with openbox installed the windows get their title bars, as on a desktop.
# BUILD_DIR (default build) is configured and built when colvane is missing.
# Usage: scripts/screenshots.sh [BUILD_DIR] [OUTPUT_DIR]
#
# Windows mode: scripts/screenshots.sh --windows [OUTPUT_DIR] takes every
# window of colvane.exe (main window, About box, job detail, additional
# file, layout, sort) as the system's dialog manager draws them, under Wine
# on a virtual display, from the Windows build in build-windows/ (built by
# scripts/build-windows.sh), into OUTPUT_DIR (default screenshots-windows/)
# as windows-*.png. Needs wine64, Xvfb, ImageMagick and fonts-ipafont-gothic.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

if [[ "${1:-}" == "--windows" ]]; then
  out=$(realpath -m "${2:-${OUTPUT_DIR:-$root/screenshots-windows}}")
  shots="build-windows/bin/colvane_win32_screenshots.exe"
  [[ -f "$shots" ]] || { echo "screenshots: build $shots first (scripts/build-windows.sh)" >&2; exit 1; }
  wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
  wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
  work=$(mktemp -d)
  export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
  mkdir -p "$out" "$work/bmp"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -euo pipefail
    "$1" wineboot --init >/dev/null 2>&1
    bash scripts/windows-prefix.sh
    "$1" "$2" "$("$1" winepath -w "$3" 2>/dev/null | tr -d "\r")"
  ' _ "$wine" "$shots" "$work/bmp"
  for bmp in "$work"/bmp/*.bmp; do
    convert "$bmp" "$out/windows-$(basename "${bmp%.bmp}").png"
  done
  echo "wrote $(ls "$out" | grep -c '^windows-') pictures into $out"
  exit 0
fi
build=${1:-${BUILD_DIR:-build}}
out=$(realpath -m "${2:-${OUTPUT_DIR:-$root/screenshots}}")

for tool in xvfb-run xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is needed" >&2; exit 1; }
done

if [[ ! -x "$build/app/colvane" || ! -x "$build/cli/colvane-cli" ]]; then
  cmake -S . -B "$build" -G Ninja -DCOLVANE_GUI=ON -DCOLVANE_CLI=ON >/dev/null
  cmake --build "$build" -j 2 --target colvane colvane-cli
fi
colvane="$root/$build/app/colvane"
cli="$root/$build/cli/colvane-cli"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/empty" "$work/jobs"

# A folder whose job list holds no job: a count of 0.
printf '\0\0\0\0' >"$work/empty/GyoumumeiList.dat"

# Three jobs made from the example job, its files copied beside them (its
# data paths are relative to the folder of the job file).
cp examples/*.csv "$work/jobs/"
for name in 月次売上 得意先別売上 商品マスタ確認; do
  sed -e "s|\"name\": \"月次売上\"|\"name\": \"$name\"|" \
    examples/monthly-sales.json >"$work/$name.json"
  "$cli" import --dir "$work/jobs" "$work/$name.json" >/dev/null
done

cat >"$work/drive.sh" <<'EOF'
#!/usr/bin/env bash
# Runs inside the virtual display.
set -euo pipefail
colvane=$1 work=$2 out=$3
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  sleep 1
fi

# The window whose title is exactly $1, once it is mapped (within 20 s).
# Titles are compared as getwindowname prints them, in UTF-8: a Japanese
# pattern given to `xdotool search --name` matches nothing when the
# program runs under LANG=C, and the search would wait for ever.
window() {
  local w
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      if [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == "$1" ]]; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
  done
  echo "screenshots: no window titled \"$1\" appeared" >&2
  return 1
}
# Keys typed into window $1 (there is no window manager to focus it).
keys() {
  local w=$1
  shift
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
  xdotool key "$@"
}
# The whole screen, cut to what is drawn on it.
shot() { sleep 0.5; import -window root "$1"; convert "$1" -trim +repage "$1"; }
# Clicks button ${4:-1} at a point of window $1 given in dialog units of its
# template ($5 x $6 units), so the point holds whatever font is in use.
click_at() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + WIDTH * $2 / $5)) $((Y + HEIGHT * $3 / $6)) click "${4:-1}"
}

"$colvane" --dir "$work/empty" &
app=$!
main=$(window Colvane)
shot "$out/main-empty.png"
keys "$main" Escape
wait "$app"

"$colvane" --dir "$work/jobs" &
app=$!
main=$(window Colvane)
sleep 0.5
# The list has the focus: Down selects the first row, Down again the second,
# and the next key brings the buttons up to date (they follow the selection
# one key late).
keys "$main" Down Down shift
shot "$out/main-selected.png"

click_at "$main" 170 186 3 320 208   # right click beside the buttons
shot "$out/window-menu.png"
xdotool key a                     # バージョン情報 Colvane(&A)...
about=$(window "バージョン情報 Colvane")
shot "$out/about.png"
keys "$about" Return

keys "$main" F5
kakunin=$(window "業務の確認 - 得意先別売上")
sleep 2   # the example is small: the findings, the preview and the joins are in
shot "$out/kakunin.png"
keys "$kakunin" Escape

keys "$main" Tab Tab Tab space   # from the list to 削除
question=$(window "確認")
shot "$out/delete-question.png"
keys "$question" n

keys "$main" shift+Tab shift+Tab space   # from 削除 back to 新規作成
detail=$(window "新規作成")
keys "$detail" Tab Tab space             # from the job name to 参照 of the base file
chooser=$(window "開く")
shot "$out/file-chooser.png"
keys "$chooser" Escape
keys "$detail" Escape
keys "$main" Escape
wait "$app"
EOF

xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash ${TRACE:+-x} "$work/drive.sh" "$colvane" "$work" "$out"
ls -1 "$out"/*.png
