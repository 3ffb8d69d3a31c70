#!/usr/bin/env bash
# Plays the demo (both levels) in a real window under a virtual display, as a player would, and saves the
# screenshots shown in the README to docs/screenshots/. Needs xvfb, xdotool, imagemagick, sqlite3 and python3
# (installed when missing, as root). Usage: tools/screenshots/take.sh [path/to/dread]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/common.sh"
dread_install_packages xvfb xdotool imagemagick sqlite3 python3
DREAD="${1:-$DREAD_BUILD_DIR/apps/dread/dread}"
[ -x "$DREAD" ] || dread_build --target dread
mkdir -p "$ROOT/docs/screenshots"
xvfb-run -a -s "-screen 0 1280x720x24" "$ROOT/tools/screenshots/replay.sh" "$DREAD" \
  "$ROOT/tools/screenshots/walkthrough-1280x720.steps" "$ROOT/docs/screenshots" "$ROOT/res"
xvfb-run -a -s "-screen 0 1280x720x24" "$ROOT/tools/screenshots/replay.sh" "$DREAD" \
  "$ROOT/tools/screenshots/hints-1280x720.steps" "$ROOT/docs/screenshots" "$ROOT/res"
# The archive's keypad and wheel lock, on a save file of its own (see archive-1280x720.steps).
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" "$ROOT/tools/screenshots/replay.sh" "$DREAD" \
  "$ROOT/tools/screenshots/archive-1280x720.steps" "$ROOT/docs/screenshots" "$ROOT/res" "$save/save.db"
xvfb-run -a -s "-screen 0 1280x720x24" "$ROOT/tools/screenshots/replay.sh" "$DREAD" \
  "$ROOT/tools/screenshots/walkthrough-nursery-1280x720.steps" "$ROOT/docs/screenshots" "$ROOT/res"
# The desktop's screens: resizing needs a window manager, so openbox runs inside this display.
dread_install_packages openbox
xvfb-run -a -s "-screen 0 1920x1200x24" bash -c "openbox >/dev/null 2>&1 & sleep 1; \"$ROOT/tools/screenshots/replay.sh\" \
  \"$DREAD\" \"$ROOT/tools/screenshots/desktop-1280x720.steps\" \"$ROOT/docs/screenshots\" \"$ROOT/res\""
