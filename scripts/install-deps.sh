#!/usr/bin/env bash
# Installs the Debian packages Colvane builds and tests with. Run as root.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
  g++ cmake ninja-build pkg-config \
  libicu-dev qt6-base-dev \
  libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev \
  fonts-ipafont-gothic
