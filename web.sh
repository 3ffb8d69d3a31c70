#!/usr/bin/env bash
# Builds the game for web browsers into build-web/ (phones and tablets: touch, pinch, sound, saves in the
# browser's IndexedDB). The first run builds the libraries from Debian's source packages into a cache it
# reuses (~/.cache/dread-web; about six minutes); later runs rebuild only the game.
#   ./web.sh          build
#   ./web.sh serve    build, then serve build-web/ on port 8000 (DREAD_WEB_PORT) of every interface
#   ./web.sh deps     build only the cached libraries
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"
source "$DREAD_ROOT/scripts/web/deps.sh"
DREAD_WEB_BUILD_DIR="${DREAD_WEB_BUILD_DIR:-$DREAD_ROOT/build-web}"

dread_web_deps
[ "${1:-}" = deps ] && exit 0

if [ ! -f "$DREAD_WEB_BUILD_DIR/build.ninja" ]; then
  emcmake cmake -S "$DREAD_ROOT" -B "$DREAD_WEB_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$DREAD_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$DREAD_WEB_PREFIX" \
    -DRAPIDXML_INCLUDE_DIR="$DREAD_WEB_PREFIX/include" -DDREAD_WERROR="$DREAD_WERROR"
fi
cmake --build "$DREAD_WEB_BUILD_DIR" --target dread_web
echo "The web build is in $DREAD_WEB_BUILD_DIR/apps/web (index.html, dread.js, dread.wasm, dread.data)."

if [ "${1:-}" = serve ]; then
  port="${DREAD_WEB_PORT:-8000}"
  echo "Serving on port $port: open http://localhost:$port/ here; a phone or tablet on the same network opens"
  for address in $(hostname -I 2>/dev/null); do
    case "$address" in *:*) ;; *) echo "  http://$address:$port/" ;; esac
  done
  exec python3 -m http.server "$port" --directory "$DREAD_WEB_BUILD_DIR/apps/web"
fi
