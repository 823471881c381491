#!/usr/bin/env bash
# Unpacks the portable zip into the Wine prefix $WINEPREFIX and starts it as
# a user does the first time: its own folder is its job folder and holds the
# example job, which colvane-cli.exe lists and runs and colvane.exe shows.
#   bash scripts/test-windows-portable.sh ZIP [colvane_start_check.exe]
# (scripts/build-windows.sh --test runs it in its throw-away prefix.)
set -euo pipefail
zip=$(realpath "$1")
start_check=${2:-}
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)

fail() {
  echo "portable test: $*" >&2
  exit 1
}

unpacked="$WINEPREFIX/drive_c/portable"
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
folder=$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d | head -1)
[[ -f "$folder/colvane-cli.exe" ]] || fail "no colvane-cli.exe in the zip"
folder_win="C:\\portable\\$(basename "$folder")"

listed=$(LC_ALL=ja_JP.UTF-8 "$wine" "$folder_win\\colvane-cli.exe" list | tr -d '\r')
listed=$(iconv -f CP932 -t UTF-8 <<<"$listed")
[[ "$listed" == "月次売上" ]] || fail "the first start listed '$listed', not the example job"
LC_ALL=ja_JP.UTF-8 "$wine" "$folder_win\\colvane-cli.exe" run 月次売上 ||
  fail "the example job did not run"
[[ -s "$folder/売上レポート.csv" ]] || fail "the example job wrote no 売上レポート.csv beside the program"
if [[ -f "$folder/colvane.exe" && -n "$start_check" ]]; then
  "$wine" "$start_check" "$folder_win\\colvane.exe" 1 || fail "colvane.exe did not show the example job"
fi
rm -rf "$unpacked"
echo "portable test: the first start lists, runs and shows the example job"
