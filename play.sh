#!/usr/bin/env bash
# Builds the game and plays it in a window. Arguments go to `dread play` (try --help).
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"
dread_build --target dread
cd "$DREAD_ROOT"
exec "$DREAD_BUILD_DIR/apps/dread/dread" play "$@"
