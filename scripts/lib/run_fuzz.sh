#!/usr/bin/env bash
# Builds the libFuzzer target over the patch-file reader (the CMake target patch_reader_fuzz:
# clang, with AddressSanitizer and UndefinedBehaviorSanitizer) in build/fuzz and runs it for
# a bounded time.
#
#   FUZZ_SECONDS   run time in seconds (default 60)
#   FUZZ_JOBS      parallel fuzzing processes (default 1)
#   FUZZ_MEMORY_MB limit for the resident size and for any single allocation (default 256)
#
# New interesting inputs collect in build/fuzz/corpus (kept between runs, so later runs
# start where earlier ones stopped); the seeds in tests/fuzz/corpus are only read. A crash,
# a broken reader contract, an allocation above the limit or a hang fails the script and
# leaves the input in build/fuzz/artifacts/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/build/fuzz"
SECONDS_TO_RUN="${FUZZ_SECONDS:-60}"
JOBS="${FUZZ_JOBS:-1}"
MEMORY_MB="${FUZZ_MEMORY_MB:-256}"
TARGET=patch_reader_fuzz
BINARY="$OUT/$TARGET"

# 1. The compiler: clang with its libFuzzer runtime, installed with the other packages when
#    missing.
source "$ROOT/scripts/lib/common.sh"
install_missing_packages
CLANGXX="$(command -v clang++)"

# 2. Configure build/fuzz with clang and the fuzz targets only, then build the one target;
#    both steps redo only what changed.
cmake -S "$ROOT" -B "$OUT" -DCMAKE_CXX_COMPILER="$CLANGXX" -DCMAKE_BUILD_TYPE=Debug \
  -DWORKBENCH_FUZZ=ON -DWORKBENCH_TESTS=OFF -DWORKBENCH_BENCH=OFF -DWORKBENCH_SANITIZE=OFF >/dev/null
cmake --build "$OUT" --target "$TARGET" -j"$(nproc 2>/dev/null || echo 2)"
mkdir -p "$OUT/corpus" "$OUT/artifacts"

# 3. Fuzz. Every limit that is hit counts as a failure: -malloc_limit_mb catches a single
#    allocation sized from a count that the data does not back, -rss_limit_mb growth. A
#    small quarantine keeps freed memory from counting against the resident-size limit.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1:quarantine_size_mb=16"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
echo "Fuzzing the patch reader for ${SECONDS_TO_RUN} s (${JOBS} job(s), ${MEMORY_MB} MB limit)"
status=0
fork_args=()
if [ "$JOBS" -gt 1 ]; then
  fork_args=(-fork="$JOBS" -ignore_crashes=0 -ignore_ooms=0 -ignore_timeouts=0)
fi
"$BINARY" ${fork_args[@]+"${fork_args[@]}"} \
  -max_total_time="$SECONDS_TO_RUN" -timeout=10 \
  -rss_limit_mb="$MEMORY_MB" -malloc_limit_mb="$MEMORY_MB" \
  -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$OUT/artifacts/" \
  "$OUT/corpus" "$ROOT/tests/fuzz/corpus" >"$OUT/last_run.log" 2>&1 || status=$?

tail -n 20 "$OUT/last_run.log"
if [ "$status" -ne 0 ]; then
  echo "The patch reader fuzzer failed (status $status); full log: $OUT/last_run.log" >&2
  ls -1 "$OUT/artifacts" >&2 || true
  exit 1
fi
echo "Patch reader fuzzing: no crash in ${SECONDS_TO_RUN} s"
