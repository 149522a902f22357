#!/usr/bin/env bash
# Builds the libFuzzer targets over the two file readers (the CMake targets patch_reader_fuzz
# and workspace_reader_fuzz: clang, with AddressSanitizer and UndefinedBehaviorSanitizer) in
# build/fuzz and runs each of them for its share of a bounded time.
#
#   FUZZ_SECONDS   run time in seconds, split evenly between the targets (default 60)
#   FUZZ_JOBS      parallel fuzzing processes per target (default 1)
#   FUZZ_MEMORY_MB limit for the resident size and for any single allocation (default 256)
#
# New interesting inputs collect in build/fuzz/corpus (patch reader) and
# build/fuzz/workspace_corpus (session reader), kept between runs, so later runs start where
# earlier ones stopped; the seeds in tests/fuzz/corpus and tests/fuzz/workspace_corpus are
# only read. A crash, a broken reader contract, an allocation above the limit or a hang fails
# the script and leaves the input in build/fuzz/artifacts/<target>/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/build/fuzz"
TOTAL_SECONDS="${FUZZ_SECONDS:-60}"
JOBS="${FUZZ_JOBS:-1}"
MEMORY_MB="${FUZZ_MEMORY_MB:-256}"
# Each target: its name, what it reads, its own corpus under build/fuzz, its seeds.
TARGETS=(patch_reader_fuzz workspace_reader_fuzz)
declare -A SUBJECT=([patch_reader_fuzz]="patch reader" [workspace_reader_fuzz]="session reader")
declare -A CORPUS=([patch_reader_fuzz]=corpus [workspace_reader_fuzz]=workspace_corpus)
SECONDS_TO_RUN=$(( TOTAL_SECONDS / ${#TARGETS[@]} ))
[ "$SECONDS_TO_RUN" -ge 1 ] || SECONDS_TO_RUN=1

# 1. The compiler: clang with its libFuzzer runtime, installed with the other packages when
#    missing.
source "$ROOT/scripts/lib/common.sh"
install_missing_packages
CLANGXX="$(command -v clang++)"

# 2. Configure build/fuzz with clang and the fuzz targets only, then build the targets;
#    both steps redo only what changed.
cmake -S "$ROOT" -B "$OUT" -DCMAKE_CXX_COMPILER="$CLANGXX" -DCMAKE_BUILD_TYPE=Debug \
  -DWORKBENCH_FUZZ=ON -DWORKBENCH_TESTS=OFF -DWORKBENCH_BENCH=OFF -DWORKBENCH_SANITIZE=OFF >/dev/null
cmake --build "$OUT" --target "${TARGETS[@]}" -j"$(nproc 2>/dev/null || echo 2)"

# 3. Fuzz each target in turn. Every limit that is hit counts as a failure: -malloc_limit_mb
#    catches a single allocation sized from a count that the data does not back,
#    -rss_limit_mb growth. A small quarantine keeps freed memory from counting against the
#    resident-size limit.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1:quarantine_size_mb=16"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
fork_args=()
if [ "$JOBS" -gt 1 ]; then
  fork_args=(-fork="$JOBS" -ignore_crashes=0 -ignore_ooms=0 -ignore_timeouts=0)
fi
failed=0
for target in "${TARGETS[@]}"; do
  subject="${SUBJECT[$target]}"
  corpus="$OUT/${CORPUS[$target]}"
  artifacts="$OUT/artifacts/$target"
  log="$OUT/last_run_$target.log"
  mkdir -p "$corpus" "$artifacts"
  echo "Fuzzing the $subject for ${SECONDS_TO_RUN} s (${JOBS} job(s), ${MEMORY_MB} MB limit)"
  status=0
  "$OUT/$target" ${fork_args[@]+"${fork_args[@]}"} \
    -max_total_time="$SECONDS_TO_RUN" -timeout=10 \
    -rss_limit_mb="$MEMORY_MB" -malloc_limit_mb="$MEMORY_MB" \
    -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" \
    "$corpus" "$ROOT/tests/fuzz/${CORPUS[$target]}" >"$log" 2>&1 || status=$?
  tail -n 20 "$log"
  if [ "$status" -ne 0 ]; then
    echo "The $subject fuzzer failed (status $status); full log: $log" >&2
    ls -1 "$artifacts" >&2 || true
    failed=1
  else
    echo "${subject^} fuzzing: no crash in ${SECONDS_TO_RUN} s"
  fi
done
exit "$failed"
