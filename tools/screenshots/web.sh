#!/usr/bin/env bash
# The web build's screenshots in docs/screenshots: headless Chromium plays New Game, the first find and a
# close-up at a phone's viewport upright (the room then turned sideways, and continued upright after a
# reload), a phone's sideways and a tablet's (tests/web/play.mjs takes them).
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
"$DREAD_ROOT/web.sh"
out="$DREAD_ROOT/build-web/screenshots-docs"
rm -rf "$out"
play() { node --experimental-websocket --no-warnings "$DREAD_ROOT/tests/web/play.mjs" \
           --dir "$DREAD_ROOT/build-web/apps/web" --shots "$out" "$@" > /dev/null; }
play --name phone --size 390x844
play --name phone_sideways --size 844x390 --no-reload
play --name tablet --size 1180x820 --no-reload
for f in "$out"/web_*.png; do
  case "$f" in *_failure.png) echo "a run failed: $f"; exit 1 ;; esac
done
# The upright run's sideways pictures repeat the sideways run's.
cp "$out"/web_*_{menu,room,closeup}.png "$DREAD_ROOT/docs/screenshots/"
ls "$out"
