#!/usr/bin/env bash
# Screenshots of what the player sees when the save cannot do its job, in a real window under a virtual
# display: a damaged save kept aside (the menu says so), a read-only save (chattr +i, so that root is refused
# too) and a disk that fills up in the middle of play (a 64 KiB tmpfs). Run as root (chattr, mount). Saves
# docs/screenshots/save_damaged.png, save_read_only.png and save_disk_full.png.
#   tools/screenshots/save_faults.sh [path/to/dread] [LANG]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/common.sh"
dread_install_packages xvfb xdotool imagemagick e2fsprogs
DREAD="${1:-$DREAD_BUILD_DIR/apps/dread/dread}"
LANG_CODE="${2:-en}"
[ -x "$DREAD" ] || dread_build --target dread
OUT="$ROOT/docs/screenshots"
WORK="$(mktemp -d)"
cleanup() {
  chattr -i "$WORK/ro/save.db" 2>/dev/null || true
  umount "$WORK/full" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# shot NAME SAVE [ACTION]: plays on SAVE, runs ACTION (a shell function) once the menu is up, then shoots.
shot() {
  local name=$1 save=$2 action=${3:-true}
  xvfb-run -a -s "-screen 0 1280x720x24" bash -c "
    SDL_AUDIODRIVER=dummy '$DREAD' play --save '$save' --window 1280x720 --lang $LANG_CODE --res '$ROOT/res' 2>/dev/null &
    game=\$!
    window=\$(xdotool search --sync --name '^Dread\$' | head -1)
    xdotool windowmove \"\$window\" 0 0
    sleep 2
    $action
    import -window \"\$window\" '$OUT/$name.png'
    kill \$game"
  echo "saved $OUT/$name.png"
}

mkdir -p "$WORK/damaged" "$WORK/ro" "$WORK/full"
printf 'this is not a saved game' > "$WORK/damaged/save.db"
shot save_damaged "$WORK/damaged/save.db"

SDL_AUDIODRIVER=dummy xvfb-run -a "$DREAD" play --save "$WORK/ro/save.db" --res "$ROOT/res" --frames 10 >/dev/null 2>&1
chattr +i "$WORK/ro/save.db"
shot save_read_only "$WORK/ro/save.db"

mount -t tmpfs -o size=64k tmpfs "$WORK/full"
# New Game once the disk is full: its writes cannot be committed.
shot save_disk_full "$WORK/full/save.db" \
  "dd if=/dev/zero of='$WORK/full/filler' bs=1k count=128 2>/dev/null || true; xdotool mousemove --window \"\$window\" 640 594 click 1; sleep 5"
