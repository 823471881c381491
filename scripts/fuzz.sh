#!/usr/bin/env bash
# Fuzzes the storage readers, import's JSON job reader and the runner
# against the literal algorithm: builds the libFuzzer targets with clang, the
# address and undefined-behaviour sanitizers in their own build folder, then
# runs each target for SECONDS, one after the other (never both at once).
#
#   scripts/fuzz.sh [SECONDS] [--keep]
#
# FUZZ_KINDS picks the targets by their corpus kind (default: job list json run).
#
# SECONDS 0 builds and, with --keep, only merges the working corpus.
# Each target starts from the kept corpus in tests/fuzz_corpus/<kind>/ and
# grows a working corpus in fuzz/corpus-work-<kind>/ (not committed). With
# --keep, the working corpus is merged back into tests/fuzz_corpus/<kind>/,
# keeping only inputs that add coverage, at most 512 bytes each; the test
# suite replays every kept input.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
keep=no
for arg in "$@"; do
  case "$arg" in
    --keep) keep=yes ;;
    *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [--keep]" >&2; exit 2 ;;
    *) seconds=$arg ;;
  esac
done

build=${FUZZ_BUILD_DIR:-build-fuzz}
CXX=${CXX:-clang++} cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 2 --target load_job_fuzzer read_job_list_fuzzer import_json_fuzzer runner_fuzzer

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fuzz() {
  local target=$1 kind=$2
  local work=fuzz/corpus-work-$kind seeds=tests/fuzz_corpus/$kind
  mkdir -p "$work" "$build/artifacts"
  if [ "$seconds" -gt 0 ]; then
    echo "== $target: ${seconds}s"
    "$build/$target" "$work" "$seeds" \
      -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=512 -timeout=10 \
      -max_len=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/$kind-"
  fi
  if [ "$keep" = yes ]; then
    # The kept corpus is the hand-written seeds plus the fewest small inputs
    # (at most 512 bytes) that reach every edge the fuzzing reached.
    # Inputs kept before are named by their SHA-1 and offered again.
    local pool
    pool=$(mktemp -d)
    find "$work" -type f -size -513c -exec cp -t "$pool" {} +
    find "$seeds" -type f -regextype posix-extended -regex '.*/[0-9a-f]{40}' -exec mv -t "$pool" {} +
    "$build/$target" -set_cover_merge=1 -use_counters=0 "$seeds" "$pool" -rss_limit_mb=512 \
      2>&1 | grep -E '^MERGE-OUTER: [0-9]+ new files' || true
    rm -rf "$pool"
    echo "kept $(find "$seeds" -type f | wc -l) inputs in $seeds"
  fi
}

for kind in ${FUZZ_KINDS:-job list json run}; do
  case "$kind" in
    job) fuzz load_job_fuzzer job ;;
    list) fuzz read_job_list_fuzzer list ;;
    json) fuzz import_json_fuzzer json ;;
    run) fuzz runner_fuzzer run ;;
    *) echo "unknown FUZZ_KINDS entry: $kind" >&2; exit 2 ;;
  esac
done
