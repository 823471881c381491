#!/usr/bin/env bash
# Cross-builds colvane-cli.exe and the core and command-line tests as 64-bit
# Windows programs with MinGW-w64 (into build-windows/), then packs
# colvane-cli.exe, the README and the example folder into
# build-windows/colvane-cli-<version>-windows-x64.zip.
#   --test   then runs the tests under Wine, in a throw-away Wine prefix,
#            the windows on a virtual X display of their own
# Needs what `bash scripts/install-deps.sh` installs (MinGW-w64, the
# googletest sources and, for --test, wine64 and Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
build=build-windows

# (CMAKE_CXX_COMPILER_LAUNCHER=ccache in the environment caches the compiles.)
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCOLVANE_WERROR=ON -DCOLVANE_CLI=ON -DCOLVANE_TESTS=ON
cmake --build "$build" -j "$jobs"

# The zip: one folder holding the program, the README and the examples
# (without an output a run of the example may have left there).
version=$(sed -n 's/^project(Colvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="colvane-cli-$version-windows-x64"
stage="$build/package/$name"
rm -rf "$build/package"
mkdir -p "$stage"
cp "$build/bin/colvane-cli.exe" README.md "$stage/"
cp -r examples "$stage/examples"
rm -f "$stage/examples/売上レポート.csv"
# A UTF-8 locale, so that the Japanese file names are stored flagged as UTF-8.
(cd "$build/package" && LC_ALL=C.UTF-8 cmake -E tar cf "../$name.zip" --format=zip "$name")
echo "packed $build/$name.zip"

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
  # virtual one of their own, on the first free display number.
  if [[ -z "${DISPLAY:-}" ]]; then
    for n in $(seq 90 130); do
      [[ -e /tmp/.X$n-lock ]] && continue
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      sleep 1
      break
    done
  fi
  "$wine" wineboot --init >/dev/null 2>&1
  bash scripts/windows-prefix.sh
  ctest --test-dir "$build" --output-on-failure
fi
