#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite,
# then builds and runs the core tests and the dialogs' toolkit-free rule
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# then builds the Windows programs and their tests and runs them under Wine
# (with the installer).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The configurations and the test runs are the presets of CMakePresets.json
# (the test presets carry the environment each run needs).
cmake --preset dev
cmake --build build -j "$jobs"
ctest --preset dev -j "$jobs"

cmake --preset sanitize
cmake --build build-sanitize -j "$jobs" --target colvane_core_tests colvane_dialog_rules_tests
ctest --preset sanitize -j "$jobs"

bash scripts/build-windows.sh --test
