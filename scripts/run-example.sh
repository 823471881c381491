#!/usr/bin/env bash
# Builds colvane-cli and runs the example job of examples/, then shows the
# first lines of its Shift-JIS output converted for the terminal. The job's
# paths are relative to its folder, so it runs the same from any folder.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOLVANE_CLI=ON
cmake --build build -j "$(nproc)" --target colvane-cli

./build/cli/colvane-cli list --dir examples
./build/cli/colvane-cli run --dir examples 月次売上
echo "--- examples/売上レポート.csv (Shift-JIS, shown as UTF-8) ---"
iconv -f CP932 -t UTF-8 examples/売上レポート.csv | head -n 20
