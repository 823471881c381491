#!/usr/bin/env bash
# Cross-builds the Windows programs with MinGW-w64 (into build-windows/):
# colvane-cli.exe, colvane.exe (the desktop application, with the system's
# own controls) where it is built, and the tests. Then packs
#   build-windows/colvane-<version>-windows-x64.zip        the portable copy:
#       the programs, the README, the Japanese guide, examples/ and, beside
#       the programs, the example job ready to run: its jobs live beside the
#       programs;
#   build-windows/colvane-<version>-windows-x64-setup.exe  the installer: a
#       per-user install into %LOCALAPPDATA%\Programs\Colvane, jobs in
#       %APPDATA%\colvane (a first install puts the example job there),
#       silent with /S; it changes nothing while a Colvane of its folder runs.
#   --test   then runs the tests under Wine, in a throw-away Wine prefix,
#            the windows on a virtual X display of their own, and installs,
#            uses and uninstalls the installer there
# Needs what `bash scripts/install-deps.sh` installs (MinGW-w64, the
# googletest sources, nsis and, for --test, wine64 and Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
build=build-windows

# (CMAKE_CXX_COMPILER_LAUNCHER=ccache in the environment caches the compiles.)
# The "windows" preset of CMakePresets.json (into build-windows/).
cmake --preset windows
cmake --build "$build" -j "$jobs"

# The portable copy: one folder holding the programs, the README, the guide
# with its pictures and the examples (without an output a run of the
# example may have left there).
version=$(sed -n 's/^project(Colvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="colvane-$version-windows-x64"
stage="$build/package/$name"
rm -rf "$build/package" "$build/$name.zip" "$build/$name-setup.exe"
mkdir -p "$stage/images"
cp "$build/bin/colvane-cli.exe" README.md docs/guide.ja.md "$build/docs/guide.ja.html" "$stage/"
if [[ -f "$build/bin/colvane.exe" ]]; then cp "$build/bin/colvane.exe" "$stage/"; fi
cp docs/images/*.png "$stage/images/"
cp -r examples "$stage/examples"
rm -f "$stage/examples/売上レポート.csv"

# The installer installs exactly the files of the portable copy but its job
# folder (which an installed copy never uses: its jobs are in
# %APPDATA%\colvane, where a first install puts the example job), and its
# uninstaller deletes exactly those and the folders they leave empty.
nsis="$build/package/nsis"
mkdir -p "$nsis"
nsis_path() {
  local p=${1#.}
  p=${p#/}
  echo "\$INSTDIR${p:+\\${p//\//\\}}"
}
{
  printf '\xEF\xBB\xBF'  # makensis reads the lists as UTF-8
  while read -r dir; do
    echo "SetOutPath \"$(nsis_path "$dir")\""
    while read -r file; do
      echo "File \"$(realpath "$stage/$dir/$file")\""
    done < <(cd "$stage/$dir" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
  done < <(cd "$stage" && find . -type d | LC_ALL=C sort)
} >"$nsis/files.nsh"
{
  printf '\xEF\xBB\xBF'
  while read -r file; do echo "Delete \"$(nsis_path "$file")\""; done \
    < <(cd "$stage" && find . -type f | LC_ALL=C sort)
  # Deepest first; RMDir leaves a folder that still holds something.
  while read -r dir; do echo "RMDir \"$(nsis_path "$dir")\""; done \
    < <(cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r)
} >"$nsis/uninstall.nsh"

# The portable copy's job folder is its own folder: the example job is there,
# ready to run, so that the first start shows a job (its data paths are
# relative to the job file).
for file in GyoumumeiList.dat 月次売上.dats sales.csv products.csv customers.csv; do
  cp "examples/$file" "$stage/"
done
# A UTF-8 locale, so that the Japanese file names are stored flagged as UTF-8.
(cd "$build/package" && LC_ALL=C.UTF-8 cmake -E tar cf "../$name.zip" --format=zip "$name")
echo "packed $build/$name.zip"

main_program=()
if [[ -f "$stage/colvane.exe" ]]; then main_program=(-DMAIN_PROGRAM=colvane.exe); fi
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$(realpath "$nsis")" \
  -DICON="$(realpath packaging/windows/colvane.ico)" -DOUTFILE="$(realpath "$build")/$name-setup.exe" \
  "${main_program[@]}" packaging/windows/colvane.nsi
echo "packed $build/$name-setup.exe"

if [[ "${1:-}" == "--test" ]]; then
  wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
  wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
  WINEPREFIX=$(mktemp -d /tmp/colvane-wine.XXXXXX)
  export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  xvfb_pid=
  cleanup() {
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  }
  trap cleanup EXIT
  # The dialog tests make real windows, which Wine shows on an X display: a
  # virtual one of their own, on the first free display number. A display
  # taken meanwhile by another build makes Xvfb exit: the next number is
  # tried. Without a display the window tests cannot run, so the script
  # stops here rather than run them without one.
  if [[ -z "${DISPLAY:-}" ]]; then
    for n in $(seq 90 130); do
      [[ -e /tmp/.X$n-lock ]] && continue
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      sleep 1
      if kill -0 "$xvfb_pid" 2>/dev/null; then
        export DISPLAY=":$n"
        break
      fi
      xvfb_pid=
    done
    if [[ -z "${DISPLAY:-}" ]]; then
      echo "build-windows.sh: no free virtual X display (:90 to :130) for the window tests" >&2
      exit 1
    fi
  fi
  "$wine" wineboot --init >/dev/null 2>&1
  bash scripts/windows-prefix.sh
  ctest --preset windows
  bash scripts/test-windows-portable.sh "$build/$name.zip" "$build/bin/colvane_start_check.exe"
  bash scripts/test-windows-installer.sh "$build/$name-setup.exe" "$build/bin/colvane_start_check.exe"
fi
