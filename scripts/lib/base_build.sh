# Builds the program as it stood at an earlier commit, for the real-loop benchmark to set its
# figures beside today's. Source it; it defines functions only.
#
#   build_base_program COMMIT DIR    # prints the path of the built program
#
# The commit's tree is taken from the repository's history (git archive) into DIR/source,
# outside the repository, and built in Release into DIR/build, only the program. Builds from
# before the frame log get it added (app/frame_log.h and .cpp of today, one call after the
# buffer swap), so that the benchmark counts their frames as it counts today's; nothing else
# of the old tree changes. A build already in DIR for the same commit is reused.

build_base_program() {
  local commit="$1" dir="$2"
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  local full
  full="$(git -C "$root" rev-parse --verify "$commit^{commit}")" || return 1
  local source="$dir/source" build="$dir/build"
  if [ -x "$build/workbench" ] && [ "$(cat "$dir/commit" 2>/dev/null)" = "$full" ]; then
    echo "$build/workbench"
    return 0
  fi
  rm -rf "$source" "$build"
  mkdir -p "$source"
  git -C "$root" archive "$full" | tar -x -C "$source" || return 1
  if [ ! -e "$source/src/app/frame_log.h" ]; then
    cp "$root/src/app/frame_log.h" "$root/src/app/frame_log.cpp" "$source/src/app/" || return 1
    sed -i -e 's|^#include "app/application.h"$|&\n#include "app/frame_log.h"|' \
      -e 's|^\( *\)glutSwapBuffers();$|&\n\1if (FrameLog* log = FrameLog::fromEnvironment()) log->noteSwap();|' \
      "$source/src/app/application.cpp" || return 1
    # A tree from before the write results reports a log it cannot open in a plain line.
    if [ ! -e "$source/src/io/write_result.h" ]; then
      sed -i -e '/^#include "io\/write_result.h"$/d' \
        -e '/const std::string reason = systemReason/d' \
        -e 's|failureLine(WriteResult::failure(name, reason))|"Failed to write file: " << name|' \
        "$source/src/app/frame_log.cpp" || return 1
    fi
    grep -q 'noteSwap' "$source/src/app/application.cpp" || {
      echo "build_base_program: no buffer swap found to log in $commit" >&2
      return 1
    }
  fi
  cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$dir/configure.log" 2>&1 || {
    echo "build_base_program: configure failed, see $dir/configure.log" >&2
    return 1
  }
  cmake --build "$build" --target workbench -j"${WORKBENCH_JOBS:-$(nproc 2>/dev/null || echo 2)}" \
    >"$dir/build.log" 2>&1 || {
    echo "build_base_program: build failed, see $dir/build.log" >&2
    return 1
  }
  echo "$full" >"$dir/commit"
  echo "$build/workbench"
}
