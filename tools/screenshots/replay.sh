#!/usr/bin/env bash
# Replays a steps file (see walkthrough-1280x720.steps) on the game's window with xdotool, taking
# screenshots ("resize" and "key" too). Runs inside a display (take.sh starts one). Usage: replay.sh DREAD STEPS OUT_DIR RES_DIR [SAVE]
# With SAVE the game saves to that file, and the steps "wheels" and "keypad" can enter the codes the game
# drew for this run: the script looks them up in the save file (the codes are random, and a steps file
# cannot read the screen as a player does).
set -euo pipefail
DREAD="$1" STEPS="$2" OUT="$3" RES="$4" SAVE="${5:-}"

if [ -n "$SAVE" ]; then store=(--save "$SAVE"); else store=(--ephemeral); fi
SDL_AUDIODRIVER=dummy "$DREAD" play "${store[@]}" --window 1280x720 --res "$RES" 2>/dev/null &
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

# The code stored under a save key (the store adds its own prefix to every key).
code() { sqlite3 "$SAVE" "SELECT value FROM kv WHERE key LIKE '%$1%' ORDER BY length(key) LIMIT 1"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }

while read -r line; do
  read -r verb a b c d e f g <<< "${line%%#*}"
  case "$verb" in
    '') ;;
    wait) sleep "$a" ;;
    pairs) pairs "$a" "$b" ;;
    shot) shot "$a" ;;
    tap) click "$a" "$b" ;;
    # resize W H: the window's new size in pixels, as a player drags its edge (needs a window manager)
    resize) xdotool windowsize --sync "$window" "$a" "$b" 2>/dev/null || xdotool windowsize "$window" "$a" "$b"
            sleep 1 ;;
    # key NAME: a key press (Escape, F11) sent to the window
    key) xdotool key --window "$window" "$a"; sleep 0.4 ;;
    # wheels KEY X1 X2 X3 Y [NAME]: turns each wheel up from 0 to its digit of the code by its up arrow at
    # (Xi, Y); NAME: a screenshot just before the last turn (the one that opens the lock).
    wheels)
      digits="$(code "$a")"
      left=$(( ${digits:0:1} + ${digits:1:1} + ${digits:2:1} ))
      for i in 0 1 2; do
        case $i in 0) x=$b ;; 1) x=$c ;; 2) x=$d ;; esac
        for ((n = 0; n < ${digits:$i:1}; n++)); do
          if [ "$left" = 1 ] && [ -n "$f" ]; then shot "$f"; fi
          click "$x" "$e"
          left=$((left - 1))
        done
      done ;;
    # keypad KEY ORDER X0 Y0 DX DY [NAME]: types the code on a keypad whose keys stand in rows of three
    # from (X0, Y0), DX and DY apart, in ORDER ("123456789_0": the key of each character, row by row);
    # NAME: a screenshot once it is typed.
    keypad)
      digits="$(code "$a")"
      for ((n = 0; n < ${#digits}; n++)); do
        i=$(expr index "$b" "${digits:$n:1}")
        i=$((i - 1))
        click $((c + (i % 3) * e)) $((d + (i / 3) * f))
      done
      if [ -n "$g" ]; then shot "$g"; fi ;;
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
