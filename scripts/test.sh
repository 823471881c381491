#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite,
# then builds and runs the core tests and the dialogs' toolkit-free rule
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# then builds the Windows programs and their tests and runs them under Wine
# (with the installer).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The configurations are the presets of CMakePresets.json.
cmake --preset dev
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

cmake --preset sanitize
cmake --build build-sanitize -j "$jobs" --target colvane_core_tests colvane_dialog_rules_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

bash scripts/build-windows.sh --test
