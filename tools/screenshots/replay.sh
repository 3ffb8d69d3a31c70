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

# Plays a find-a-pair table as a player with a memory: turns each card up and back, keeps a small copy of
# what it showed, then turns the cards up two by two, pairing the most alike. $1: the cards' x in window
# pixels, comma separated; $2: their rows' y. Cards are dealt in rows, from the top left.
pairs() {
  local xs ys n=0 faces="$OUT/.faces.$$"
  IFS=, read -r -a xs <<< "$1"
  IFS=, read -r -a ys <<< "$2"
  mkdir -p "$faces"
  for y in "${ys[@]}"; do
    for x in "${xs[@]}"; do
      xdotool mousemove --window "$window" "$x" "$y" click 1; sleep 1.0
      import -window "$window" -crop 40x40+$((x - 20))+$((y - 20)) +repage -resize '8x8!' -depth 8 "$faces/$n.txt"
      xdotool click 1; sleep 1.0
      n=$((n + 1))
    done
  done
  python3 - "$faces" "${#xs[@]}" "${xs[*]}" "${ys[*]}" <<'PY' | while read -r x1 y1 x2 y2; do
import re, sys, itertools
folder, cols = sys.argv[1], int(sys.argv[2])
xs, ys = sys.argv[3].split(), sys.argv[4].split()
def pixels(i):
    return [int(v) for v in re.findall(r"\((\d+),(\d+),(\d+)", open(f"{folder}/{i}.txt").read()) for v in v]
cards = list(range(cols * len(ys)))
seen = {i: pixels(i) for i in cards}
left = set(cards)
while left:
    a, b = min(itertools.combinations(sorted(left), 2),
               key=lambda p: sum((u - v) ** 2 for u, v in zip(seen[p[0]], seen[p[1]])))
    left -= {a, b}
    print(xs[a % cols], ys[a // cols], xs[b % cols], ys[b // cols])
PY
    xdotool mousemove --window "$window" "$x1" "$y1" click 1; sleep 1.0
    xdotool mousemove --window "$window" "$x2" "$y2" click 1; sleep 2.6
  done
  rm -rf "$faces"
}

while read -r verb a b c d e; do
  case "$verb" in
    ''|'#'*) ;;
    wait) sleep "$a" ;;
    pairs) pairs "$a" "$b" ;;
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
