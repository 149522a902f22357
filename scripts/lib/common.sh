# Shared by scripts/run and scripts/test: package installation and the Release build.
# Source it; it defines functions only.

# Debian packages the build, the program and the tests need.
WORKBENCH_PACKAGES=(
  build-essential cmake libgtest-dev googletest libbenchmark-dev
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri
  xvfb xdotool imagemagick x11-utils python3
  clang libclang-rt-dev
  libassimp-dev assimp-utils libpng-dev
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

# Configures and builds the Release tree in build/release.
build_release() {
  local jobs
  jobs="$(nproc 2>/dev/null || echo 2)"
  cmake -S "$WORKBENCH_ROOT" -B "$WORKBENCH_BUILD" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$WORKBENCH_BUILD" -j"$jobs"
}
