#!/usr/bin/env bash
# Set-up, build and run for a Debian 12 machine.
#   ./build.sh play          install what is missing, build, make the data pack, start the game
#   ./build.sh test [asan]   the same set-up, then run every test (asan: under the sanitizers)
#   ./build.sh build [PRESET]  only install and build (presets: dev, ci, asan, release)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache git
  libsdl2-dev libepoxy-dev libopenal-dev libzip-dev zlib1g-dev libpng-dev libfreetype-dev
  libvorbis-dev libogg-dev nlohmann-json3-dev libpugixml-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang lld libclang-rt-14-dev
  xvfb xauth xdotool libgl1-mesa-dri zip unzip python3
  flare-game
  fonts-averia-serif-gwf fonts-unifont fonts-atarismall fonts-klaudia-berenika fonts-gamaliel fonts-dejavu-core
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then sudo=(sudo); else
      echo "error: these packages are missing and this user cannot install them: ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q </dev/null
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

# Compile caches are shared between checkouts in different folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

build() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
}

jobs() { nproc 2>/dev/null || echo 2; }

cmd="${1:-play}"
case "$cmd" in
  play)
    install_missing
    build dev
    shift || true
    cd build/dev && exec ./kael3 "$@"
    ;;
  test)
    preset="${2:-ci}"
    install_missing
    build "$preset"
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ctest --preset "$preset" -j "$(jobs)"
    ;;
  build)
    install_missing
    build "${2:-dev}"
    ;;
  *)
    echo "usage: ./build.sh play [game options] | test [asan] | build [preset]" >&2
    exit 2
    ;;
esac
