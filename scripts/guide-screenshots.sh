#!/usr/bin/env bash
# Takes the pictures of docs/guide.ja.md afresh: the three screenshot scripts
# run the real windows under a Japanese locale and write into docs/images/;
# pictures the guide does not show are not kept.
# Needs the tools of `bash scripts/install-deps.sh --screenshots` and the
# ja_JP.UTF-8 locale (generated here when missing, as root).
# Usage: scripts/guide-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/images

if ! locale -a | grep -qix 'ja_JP.utf-\?8'; then
  sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  locale-gen
fi
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 LANGUAGE=ja

# The screenshot scripts build what is missing; the programs are brought
# up to date here so that no picture shows an older window.
cmake -S . -B "$build" -G Ninja -DCOLVANE_GUI=ON -DCOLVANE_CLI=ON -DCOLVANE_TESTS=ON >/dev/null
cmake --build "$build" -j "${COLVANE_JOBS:-$(nproc)}" --target colvane colvane-cli \
  colvane_detail_screenshots colvane_settei_screenshots

mkdir -p "$out"
rm -f "$out"/*.png
bash scripts/screenshots.sh "$build" "$out"
bash scripts/detail-screenshots.sh "$build" "$out"
bash scripts/settei-screenshots.sh "$build" "$out"

shown=$(grep -o 'images/[^)]*\.png' docs/guide.ja.md | sed 's|images/||' | sort -u)
for png in "$out"/*.png; do
  grep -qx "$(basename "$png")" <<<"$shown" || rm -f "$png"
done
for name in $shown; do
  [[ -f "$out/$name" ]] || { echo "guide-screenshots: $name was not taken" >&2; exit 1; }
done
ls -1 "$out"
