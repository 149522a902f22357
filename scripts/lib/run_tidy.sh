#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file under src/, using the
# compile commands of the Release build (build/release/compile_commands.json, written by the
# configure step), several files at a time. Fails on any finding.
#
#   TIDY_JOBS   files checked at once (default: the number of processors)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

DATABASE="$WORKBENCH_BUILD/compile_commands.json"
JOBS="${TIDY_JOBS:-$(nproc 2>/dev/null || echo 2)}"

if [ ! -f "$DATABASE" ]; then
  echo "No $DATABASE: configure the Release build first (scripts/test does)" >&2
  exit 1
fi

# The sources of the program, as the build compiles them; headers are checked through them
# (HeaderFilterRegex in .clang-tidy).
mapfile -t sources < <(find "$WORKBENCH_ROOT/src" -name '*.cpp' | sort)
echo "clang-tidy over ${#sources[@]} files, $JOBS at a time"

# One process per file; xargs fails when any of them reports a finding. Each file's count of
# warnings in system headers (all suppressed) is dropped from the output.
{ printf '%s\0' "${sources[@]}" |
    xargs -0 -n 1 -P "$JOBS" clang-tidy --quiet -p "$WORKBENCH_BUILD" 2>&1 1>&3 |
    { grep -v -E '^[0-9]+ warnings? generated\.$' || true; } >&2; } 3>&1
echo "clang-tidy found nothing"
