#!/usr/bin/env bash
# Builds everything and runs every test. Arguments go to ctest (for example -R Menu).
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"
dread_build
cd "$DREAD_BUILD_DIR"
# Headless: GL through SDL's offscreen driver, audio through its dummy driver.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [ "$DREAD_SANITIZE" = "ON" ]; then
  # Mesa and libdbus leak at exit; those leaks are not ours.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
fi
exec ctest --output-on-failure -j "$(nproc)" "$@"
