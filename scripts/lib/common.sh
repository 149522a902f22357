# Shared by the scripts: package installation, the Release build and a private X server.
# Source it; it defines functions only.

# Debian packages the build, the program and the tests need.
WORKBENCH_PACKAGES=(
  build-essential cmake libgtest-dev googletest libbenchmark-dev
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri
  xvfb xdotool imagemagick x11-utils python3
  clang libclang-rt-dev clang-tidy
  libassimp-dev assimp-utils libtinygltf-dev libpng-dev
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-visualization-dev libocct-ocaf-dev libocct-data-exchange-dev
  dpkg-dev file desktop-file-utils man-db groff-base
  admesh nodejs strace lintian
)

WORKBENCH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WORKBENCH_BUILD="$WORKBENCH_ROOT/build/release"

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# True when the Debian package is installed.
package_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Installs the packages that are missing; does nothing when all are present.
install_missing_packages() {
  local missing=()
  local p
  for p in "${WORKBENCH_PACKAGES[@]}"; do
    package_installed "$p" || missing+=("$p")
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Debian's package checker, which the package test runs over the .deb: installed when it is
# missing (it is in the list above, but the package test may run on a machine set up before).
install_lintian() {
  if command -v lintian >/dev/null 2>&1; then
    return 0
  fi
  echo "Installing missing packages: lintian"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get install -y -q --no-install-recommends lintian ||
    { as_root apt-get update -q && as_root apt-get install -y -q --no-install-recommends lintian; }
}

# Parallel build jobs: WORKBENCH_JOBS when set, else one per processor.
build_jobs() {
  echo "${WORKBENCH_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# Tests run at once: one per processor, but at least four. An end-to-end test spends most of
# its time in timed input and in waits for the program, whose frames take whatever processor
# is free meanwhile: on two cores, four at once finish the end-to-end suite in two thirds of
# the time two at once take.
test_jobs() {
  local cores
  cores="$(nproc 2>/dev/null || echo 2)"
  echo $(( cores > 4 ? cores : 4 ))
}

# Lists the test cases that skipped in the build tree BUILD (tests/test_out/skipped_cases.txt,
# which the end-to-end harness fills), under the heading LABEL; CTest counts a file whose
# cases skipped as passed. In CI (CI=true), where the machine allows every case (root, mount),
# a skipped case fails: returns 1. clear_skipped_cases BUILD starts a run with none.
SKIPPED_CASES_FILE="tests/test_out/skipped_cases.txt"
clear_skipped_cases() {
  rm -f "$1/$SKIPPED_CASES_FILE"
}
report_skipped_cases() {
  local file="$1/$SKIPPED_CASES_FILE"
  if [ ! -s "$file" ]; then
    echo "$2: no test case skipped"
    return 0
  fi
  echo "$2: test cases skipped:"
  sort -u "$file" | sed 's/^/  /'
  if [ "${CI:-}" = "true" ]; then
    echo "In CI every case must run: the skipped cases above fail the run." >&2
    return 1
  fi
  return 0
}

# Configures the Release tree in build/release.
configure_release() {
  cmake -S "$WORKBENCH_ROOT" -B "$WORKBENCH_BUILD" -DCMAKE_BUILD_TYPE=Release
}

# Configures and builds everything in the Release tree: the program, its data, the tests
# and the benchmarks.
build_release() {
  configure_release
  cmake --build "$WORKBENCH_BUILD" -j"$(build_jobs)"
}

# Configures the Release tree and builds only the program and its working directory with
# the patch files (no tests, no benchmarks), saying so.
build_program() {
  echo "== Configuring the Release build in $WORKBENCH_BUILD"
  configure_release
  echo "== Building the workbench and its data ($(build_jobs) jobs; the tests are built by scripts/test)"
  cmake --build "$WORKBENCH_BUILD" -j"$(build_jobs)" --target workbench run_dir
}

# The Khronos glTF validator (npm package gltf-validator) that the export tests run over every
# .glb, installed with npm into DIR (default: tools/gltf-validator in the Release tree) unless
# it is there already. Node.js comes with the nodejs package (listed above), which on these
# machines bundles npm (and conflicts with Debian's npm package); where it does not, Debian's
# npm is installed here.
GLTF_VALIDATOR_VERSION="2.0.0-dev.3.10"
install_gltf_validator() {
  local dir="${1:-$WORKBENCH_BUILD/tools/gltf-validator}"
  if [ -f "$dir/node_modules/gltf-validator/package.json" ] &&
     grep -q "\"version\": \"$GLTF_VALIDATOR_VERSION\"" "$dir/node_modules/gltf-validator/package.json"; then
    return 0
  fi
  if ! command -v npm >/dev/null 2>&1; then
    echo "Installing missing packages: npm"
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends npm
  fi
  mkdir -p "$dir"
  echo "Installing gltf-validator $GLTF_VALIDATOR_VERSION into $dir"
  npm install --prefix "$dir" --no-audit --no-fund --no-save --loglevel=error \
    "gltf-validator@$GLTF_VALIDATOR_VERSION" >/dev/null
}

# Starts a private Xvfb on a free display and waits until it answers. Sets XVFB_PID and
# XVFB_DISPLAY (":N"); returns non-zero, with a message, when no server comes up.
# -displayfd lets the server pick a free display itself; -nolisten tcp keeps it local;
# -noreset keeps it from resetting, and refusing connections, whenever its last client leaves.
# Its output goes to /dev/null so that no caller waits on a pipe the server holds open.
start_private_xvfb() {
  local display_file
  display_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$display_file" </dev/null >/dev/null 2>&1 &
  XVFB_PID=$!
  XVFB_DISPLAY=""
  local _
  for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
      echo "Xvfb failed to start" >&2
      rm -f "$display_file"
      return 1
    fi
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "Xvfb did not report a display" >&2
    stop_private_xvfb
    rm -f "$display_file"
    return 1
  fi
  XVFB_DISPLAY=":$(head -n1 "$display_file")"
  rm -f "$display_file"
  for _ in $(seq 1 100); do
    xdpyinfo -display "$XVFB_DISPLAY" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb on $XVFB_DISPLAY does not answer" >&2
  stop_private_xvfb
  return 1
}

# Stops the server that start_private_xvfb started (or the one whose process id is given)
# and waits, up to five seconds, until it is gone. Safe to call when none runs.
stop_private_xvfb() {
  local pid="${1:-${XVFB_PID:-}}"
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  # A child of this shell is reaped by wait; a server started by another process (a test
  # fixture's setup step) is polled until it has left, or only a zombie remains.
  wait "$pid" 2>/dev/null || true
  local _
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = "Z" ] && break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != "Z" ]; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  if [ "$pid" = "${XVFB_PID:-}" ]; then
    XVFB_PID=""
  fi
}
