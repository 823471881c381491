#!/usr/bin/env bash
# Installs the Windows installer silently into the Wine prefix $WINEPREFIX,
# makes and lists a job with the installed programs, starts the installed
# colvane.exe (it must show that job and close with its window), uninstalls
# silently and checks what is left: nothing of the program, everything of
# the job folder.
#   bash scripts/test-windows-installer.sh SETUP.exe [colvane_start_check.exe]
# (scripts/build-windows.sh --test runs it in its throw-away prefix.)
set -euo pipefail
setup=$(realpath "$1")
start_check=${2:-}
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

fail() {
  echo "installer test: $*" >&2
  exit 1
}
# A folder of the prefix's user, as Windows names it and as this machine does.
win_var() { "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }

local_win=$(win_var LOCALAPPDATA)
appdata_win=$(win_var APPDATA)
inst_win="$local_win\\Programs\\Colvane"
inst=$(unix_path "$inst_win")
jobs=$(unix_path "$appdata_win\\colvane")
shortcut=$(unix_path "$appdata_win\\Microsoft\\Windows\\Start Menu\\Programs\\Colvane.lnk")
guide_shortcut=$(unix_path "$appdata_win\\Microsoft\\Windows\\Start Menu\\Programs\\Colvane 利用ガイド.lnk")

# The uninstaller copies itself away and returns at once; waiting for the
# prefix's processes to end waits for it (and for the installer).
"$wine" "$setup" /S
"$wineserver" -w
for file in colvane-cli.exe uninstall.exe README.md guide.ja.md guide.ja.html images/about.png examples/GyoumumeiList.dat; do
  [[ -f "$inst/$file" ]] || fail "$file was not installed into $inst"
done
# The Start-menu entry starts the desktop application, where it is built.
if [[ -f "$inst/colvane.exe" && ! -f "$shortcut" ]]; then fail "no Start-menu entry $shortcut"; fi
[[ -f "$guide_shortcut" ]] || fail "no Start-menu entry for the guide $guide_shortcut"

# A first install starts with the example job ready to run in the job folder:
# listed, and run as it stands.
listed=$(LC_ALL=ja_JP.UTF-8 "$wine" "$inst_win\\colvane-cli.exe" list | tr -d '\r')
listed=$(iconv -f CP932 -t UTF-8 <<<"$listed")
[[ "$listed" == "月次売上" ]] || fail "a first install listed '$listed', not the example job"
LC_ALL=ja_JP.UTF-8 "$wine" "$inst_win\\colvane-cli.exe" run 月次売上 ||
  fail "the example job of a first install did not run"
[[ -s "$jobs/売上レポート.csv" ]] || fail "the example job wrote no 売上レポート.csv in $jobs"
if [[ -f "$inst/colvane.exe" && -n "$start_check" ]]; then
  "$wine" "$start_check" "$inst_win\\colvane.exe" 1 || fail "the first start did not show the example job"
fi

# An install over one whose job folder holds a list leaves the list alone.
printf 'changed by the user' >"$jobs/sales.csv"
"$wine" "$setup" /S
"$wineserver" -w
[[ "$(cat "$jobs/sales.csv")" == "changed by the user" ]] || fail "a second install replaced the user's files"
cp "$inst/examples/sales.csv" "$jobs/sales.csv"

# While a program of the install folder runs, neither the installer nor the
# uninstaller changes anything: silent, they end with exit code 2.
if [[ -f "$inst/colvane.exe" ]]; then
  "$wine" "$inst_win\\colvane.exe" >/dev/null 2>&1 &
  running=$!
  before=$(md5sum "$inst/colvane.exe" "$inst/colvane-cli.exe")
  # Until the program has started, an install goes ahead (and puts back the
  # same files); once it runs, the installer must refuse.
  status=0
  for _ in $(seq 1 40); do
    status=0
    "$wine" "$setup" /S || status=$?
    [[ $status -eq 0 ]] || break
    sleep 0.5
  done
  [[ $status -eq 2 ]] || fail "the installer exited $status while colvane.exe ran (2 expected)"
  status=0
  "$wine" "$inst_win\\uninstall.exe" /S "_?=$inst_win" || status=$?
  [[ $status -eq 2 ]] || fail "the uninstaller exited $status while colvane.exe ran (2 expected)"
  [[ "$(md5sum "$inst/colvane.exe" "$inst/colvane-cli.exe")" == "$before" ]] || fail "files changed while colvane.exe ran"
  [[ -f "$inst/uninstall.exe" ]] || fail "the uninstaller removed itself while colvane.exe ran"
  "$wineserver" -k 2>/dev/null || true
  wait "$running" 2>/dev/null || true
fi

# The installed copy keeps its jobs in %APPDATA%\colvane, not beside itself.
"$wine" "$inst_win\\colvane-cli.exe" import "$inst_win\\examples\\monthly-sales.json" >/dev/null
# Into a pipe the programs write the system's code page, as Windows programs
# do: on a Japanese system (which the locale gives Wine), CP932.
listed=$(LC_ALL=ja_JP.UTF-8 "$wine" "$inst_win\\colvane-cli.exe" list | tr -d '\r')
listed=$(iconv -f CP932 -t UTF-8 <<<"$listed")
[[ "$listed" == "月次売上" ]] || fail "list printed '$listed'"
[[ -f "$jobs/GyoumumeiList.dat" ]] || fail "no job list in $jobs"
[[ ! -e "$inst/GyoumumeiList.dat" ]] || fail "the installed copy wrote its job list beside itself"
if [[ -f "$inst/colvane.exe" && -n "$start_check" ]]; then
  "$wine" "$start_check" "$inst_win\\colvane.exe" 1 || fail "the installed colvane.exe did not show its job"
fi

"$wine" "$inst_win\\uninstall.exe" /S
"$wineserver" -w
[[ ! -e "$inst" ]] || fail "left behind: $(cd "$inst" && find . | head -5 | tr '\n' ' ')"
[[ ! -e "$shortcut" ]] || fail "the Start-menu entry was left behind"
[[ ! -e "$guide_shortcut" ]] || fail "the guide's Start-menu entry was left behind"
[[ -f "$jobs/GyoumumeiList.dat" && -f "$jobs/月次売上.dats" ]] || fail "the job folder $jobs lost its files"
echo "installer test: installed, started and uninstalled; the job folder stays"
