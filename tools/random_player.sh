#!/usr/bin/env bash
# Plays the demo with the seeded random player for a long time: SEEDS seeds of EVENTS events each (a million
# events by default), with every invariant checked after every event. Uses the test build (./test.sh builds
# it); a sanitizer build is used when DREAD_BUILD_DIR points at one.
#   tools/random_player.sh [SEEDS [EVENTS [FIRST_SEED]]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DREAD_BUILD_DIR:-$root/build}"
seeds="${1:-100}" events="${2:-10000}" first="${3:-1}"
[ -x "$build/tests/game_tests" ] || { echo "no $build/tests/game_tests: run ./test.sh first" >&2; exit 2; }
start=$(date +%s)
DREAD_RANDOM_SEEDS="$seeds" DREAD_RANDOM_EVENTS="$events" DREAD_RANDOM_FIRST_SEED="$first" \
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$build/tests/game_tests" --gtest_filter='RandomPlayer.*' | grep -E '^seed|Failure|FAILED|PASSED|seed [0-9]+, event'
echo "$((seeds * events)) events in $(( $(date +%s) - start )) s"
