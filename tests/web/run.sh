#!/usr/bin/env bash
# The browser test (CI runs it after the desktop suites): builds the web version with ./web.sh (the
# libraries come from the cache after the first run) and plays it in headless Chromium at a phone's
# viewport with touch. Screenshots go to build-web/screenshots. Arguments go to play.mjs.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
dread_install_packages chromium nodejs
# The DevTools protocol runs over a WebSocket: node 20 has one built in; Debian 12's node 18 takes node-ws.
node_flags=(--experimental-websocket --no-warnings)
if ! node "${node_flags[@]}" -e 'process.exit(typeof WebSocket === "function" ? 0 : 1)' 2>/dev/null; then
  node_flags=()
  dread_install_packages node-ws
fi
"$DREAD_ROOT/web.sh"
DREAD_WEB_BUILD_DIR="${DREAD_WEB_BUILD_DIR:-$DREAD_ROOT/build-web}"
exec node "${node_flags[@]}" "$DREAD_ROOT/tests/web/play.mjs" \
  --dir "$DREAD_WEB_BUILD_DIR/apps/web" --shots "$DREAD_WEB_BUILD_DIR/screenshots" "$@"
