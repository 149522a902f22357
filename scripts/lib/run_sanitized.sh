#!/usr/bin/env bash
# Builds the workbench and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/asan and runs the CTest suite there (unit, GL and end-to-end tests, but for the two
# named below; the end-to-end tests start the sanitized program). The GL tests use DISPLAY when it is set and
# a private Xvfb of their own otherwise; the end-to-end tests start their own X servers.
#
# Fails when a test fails, and also when any program started by an end-to-end test wrote a
# sanitizer report to its standard error, whether or not that test looked at it.
#
# Re-runs are incremental: the configure and build steps only redo what changed.
# Extra arguments are passed to ctest (for example -L e2e or -R random_session).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$ROOT/build/asan"
JOBS="$(nproc 2>/dev/null || echo 2)"
source "$ROOT/scripts/lib/common.sh"

# 1. Configure and build. -O1 with line tables keeps the runs fast and the stacks readable,
#    and builds in two thirds of the time of -O2 with full debug information.
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
  -DWORKBENCH_SANITIZE=ON -DWORKBENCH_BENCH=OFF -DWORKBENCH_TESTS=ON >/dev/null
cmake --build "$BUILD" -j"$JOBS"

# 2. The preload that keeps run-time loaded libraries mapped until exit, so that leak
#    reports from inside the GL driver name it and the suppressions can match them.
KEEP_LOADED="$BUILD/libkeep_libraries_loaded.so"
KEEP_LOADED_SRC="$ROOT/tests/sanitizers/keep_libraries_loaded.cpp"
if [ ! -f "$KEEP_LOADED" ] || [ "$KEEP_LOADED_SRC" -nt "$KEEP_LOADED" ]; then
  c++ -shared -fPIC -O2 -o "$KEEP_LOADED" "$KEEP_LOADED_SRC"
fi

# 3. Sanitizer settings: stop at the first error with a full stack. The preload comes before
#    the sanitizer runtime in the library order, which the runtime is told to accept.
SUPPRESSIONS="$ROOT/tests/sanitizers/lsan.supp"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:print_stacktrace=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
export LSAN_OPTIONS="suppressions=$SUPPRESSIONS:print_suppressions=0"
export LD_PRELOAD="$KEEP_LOADED${LD_PRELOAD:+:$LD_PRELOAD}"

# 4. Run the tests. The end-to-end tests keep each program's output under test_out (also
#    for sessions that passed, so that step 5 can read it); start from an empty one so that
#    only this run's output is checked.
E2E_OUT="$BUILD/tests/test_out"
rm -rf "$E2E_OUT"
export WORKBENCH_E2E_KEEP=1
status=0
# A test that fails is run once more: LeakSanitizer's own tracer now and then dies with a
# segmentation fault at the exit of a GL test whose driver threads are still winding down
# ("Tracer caught signal 11"), a fault of the checker, not of the test. A real failure fails
# both runs; step 5 still fails on any sanitizer report a program left.
# Two end-to-end tests run in the Release suite only: the resident-size bounds, which the
# sanitizer's own allocator (its quarantine and shadow memory) would measure instead of the
# program's, and the autosave, most of whose time is the minute it waits for the timed save
# (its writes go through the same writer as every save the other tests make).
RELEASE_ONLY='^e2e\.test_(memory_bounds|autosave)$'
(cd "$BUILD" && ctest --output-on-failure --repeat until-pass:2 -j"$(test_jobs)" -E "$RELEASE_ONLY" "$@") ||
  status=$?

# 5. Any sanitizer report in a program's standard error fails the run.
REPORT_PATTERN='(ERROR|WARNING): (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)|runtime error: '
if [ -d "$E2E_OUT" ]; then
  reports="$(grep -rlE --include=stderr.txt "$REPORT_PATTERN" "$E2E_OUT" || true)"
  if [ -n "$reports" ]; then
    echo "Sanitizer reports in the output of programs started by end-to-end tests:" >&2
    while IFS= read -r file; do
      echo "---- $file" >&2
      head -n 60 "$file" >&2
    done <<<"$reports"
    status=1
  fi
fi

# 6. The cases that skipped, by name (in CI, any fails the run).
report_skipped_cases "$BUILD" "Sanitized build" || status=1

if [ "$status" -eq 0 ]; then
  echo "Sanitized run (AddressSanitizer + UndefinedBehaviorSanitizer): all tests passed"
fi
exit "$status"
