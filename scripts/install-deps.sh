#!/usr/bin/env bash
# Installs the Debian packages Colvane builds and tests with. Run as root.
#   --screenshots  also the tools of the screenshot scripts (Xvfb, xdotool,
#                  ImageMagick and openbox, which gives the windows title bars)
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  g++ cmake ninja-build pkg-config
  libicu-dev qt6-base-dev
  libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  fonts-ipafont-gothic
  g++-mingw-w64-x86-64-posix googletest wine64
)
if [[ "${1:-}" == "--screenshots" ]]; then
  packages+=(xvfb xauth xdotool imagemagick openbox)
fi
apt-get update
apt-get install -y --no-install-recommends "${packages[@]}"
