#!/usr/bin/env bash
# Kills the game KILLS times (1,000 by default) at random moments while it plays on a persistent save, and
# checks the save after each kill: integrity, no torn or lost action, Continue resumes. Uses the test build
# (./test.sh builds it).
#   tools/kill_test.sh [KILLS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DREAD_BUILD_DIR:-$root/build}"
[ -x "$build/tests/game_tests" ] || { echo "no $build/tests/game_tests: run ./test.sh first" >&2; exit 2; }
start=$(date +%s)
DREAD_KILLS="${1:-1000}" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$build/tests/game_tests" --gtest_filter='KillTest.*' | grep -E 'kills:|Failure|FAILED|PASSED|kill [0-9]+'
echo "done in $(( $(date +%s) - start )) s"
