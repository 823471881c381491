#!/usr/bin/env bash
# Installs the Debian packages Colvane builds and tests with. Run as root.
#   --screenshots  also the tools of the screenshot scripts (xdotool,
#                  ImageMagick and openbox, which gives the windows title bars)
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  g++ cmake ninja-build pkg-config
  libicu-dev qt6-base-dev
  libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  fonts-ipafont-gothic
  g++-mingw-w64-x86-64-posix googletest wine64
  # the Windows dialog tests make real windows under Wine, on a virtual display
  xvfb xauth
  # the Windows installer
  nsis
  # the other candidate dialog font, so that the tests fit every text in it
  fonts-noto-cjk
  # Qt's own dialogs in Japanese; the Japanese locale the UI tests run in
  qt6-translations-l10n locales
  # the guide as one HTML page, made from its Markdown at build time
  cmark-gfm python3
)
if [[ "${1:-}" == "--screenshots" ]]; then
  packages+=(xdotool imagemagick openbox)
fi
apt-get update
apt-get install -y --no-install-recommends "${packages[@]}"
# The windows are tested under LANG=ja_JP.UTF-8 as well as LANG=C.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP\.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen
fi
