# Shared by play.sh and test.sh: make sure the Debian packages are there, then configure and build.
# Sourced, not run. Settings (environment):
#   DREAD_BUILD_DIR   build folder (default: build)
#   DREAD_SANITIZE    ON to build with AddressSanitizer + UndefinedBehaviorSanitizer
#   DREAD_BUILD_TYPE  CMake build type (default: RelWithDebInfo)
#   DREAD_WERROR      ON to make compiler warnings errors (CI)
#   DREAD_CXX         the C++ compiler, g++ (default) or clang++; fixed when the build folder is configured

set -euo pipefail

DREAD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DREAD_BUILD_DIR="${DREAD_BUILD_DIR:-$DREAD_ROOT/build}"
DREAD_SANITIZE="${DREAD_SANITIZE:-OFF}"
DREAD_BUILD_TYPE="${DREAD_BUILD_TYPE:-RelWithDebInfo}"
DREAD_WERROR="${DREAD_WERROR:-OFF}"
DREAD_CXX="${DREAD_CXX:-g++}"

# Everything the build, the game and the tests need on a fresh Debian 12.
DREAD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librapidxml-dev libepoxy-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl1 libgles2
)

dread_missing_packages() {
  local missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  echo "${missing[@]:-}"
}

dread_install_packages() {
  local missing
  missing="$(dread_missing_packages "$@")"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing Debian packages: $missing"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  else
    echo "Missing Debian packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

dread_build() {
  dread_install_packages "${DREAD_PACKAGES[@]}"
  case "$DREAD_CXX" in
    clang++*) dread_install_packages clang ;;
  esac
  if [ ! -f "$DREAD_BUILD_DIR/build.ninja" ]; then
    local cc=gcc
    case "$DREAD_CXX" in clang++*) cc="${DREAD_CXX/clang++/clang}" ;; esac
    cmake -S "$DREAD_ROOT" -B "$DREAD_BUILD_DIR" -G Ninja \
      -DCMAKE_CXX_COMPILER="$DREAD_CXX" -DCMAKE_C_COMPILER="$cc" \
      -DCMAKE_BUILD_TYPE="$DREAD_BUILD_TYPE" -DDREAD_SANITIZE="$DREAD_SANITIZE" -DDREAD_WERROR="$DREAD_WERROR"
  elif ! grep -qx "DREAD_WERROR:BOOL=$DREAD_WERROR" "$DREAD_BUILD_DIR/CMakeCache.txt"; then
    cmake "$DREAD_BUILD_DIR" -DDREAD_WERROR="$DREAD_WERROR" >/dev/null
  fi
  cmake --build "$DREAD_BUILD_DIR" "$@"
}
