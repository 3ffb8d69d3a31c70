#!/usr/bin/env bash
# Replays a steps file (see walkthrough-1280x720.steps) on the game's window with xdotool, taking
# screenshots. Runs inside a display (take.sh starts one). Usage: replay.sh DREAD STEPS OUT_DIR RES_DIR
set -euo pipefail
DREAD="$1" STEPS="$2" OUT="$3" RES="$4"

SDL_AUDIODRIVER=dummy "$DREAD" play --ephemeral --window 1280x720 --res "$RES" 2>/dev/null &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT
window="$(xdotool search --sync --name '^Dread$' | head -1)"
xdotool windowmove "$window" 0 0
sleep 3

shot() { import -window "$window" "$OUT/$1.png"; echo "saved $OUT/$1.png"; }
# Moves the pressed mouse along the straight line from (x1, y1) to (x2, y2), steps from..to of 16.
glide() {
  local x1=$1 y1=$2 x2=$3 y2=$4
  for ((i = $5; i <= $6; i++)); do
    xdotool mousemove --window "$window" $((x1 + (x2 - x1) * i / 16)) $((y1 + (y2 - y1) * i / 16))
    sleep 0.05
  done
}

while read -r verb a b c d e; do
  case "$verb" in
    ''|'#'*) ;;
    wait) sleep "$a" ;;
    shot) shot "$a" ;;
    tap) xdotool mousemove --window "$window" "$a" "$b" click 1; sleep 0.3 ;;
    wheel)
      xdotool mousemove --window "$window" "$a" "$b"
      for ((i = 0; i < c; i++)); do
        if [ "$d" = up ]; then xdotool click 4; else xdotool click 5; fi
        sleep 0.15
      done ;;
    drag|dragshot)
      xdotool mousemove --window "$window" "$a" "$b" mousedown 1
      glide "$a" "$b" "$c" "$d" 1 8
      if [ "$verb" = dragshot ]; then shot "$e"; fi
      glide "$a" "$b" "$c" "$d" 9 16
      xdotool mouseup 1
      sleep 0.3 ;;
  esac
done < "$STEPS"
