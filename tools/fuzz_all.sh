#!/usr/bin/env bash
# Runs every libFuzzer harness of the fuzz build for a given time, several at once, and prints for each the
# runs it made and the findings it left (crash, leak, timeout and out-of-memory inputs).
#   tools/fuzz_all.sh [SECONDS_PER_HARNESS [PARALLEL_JOBS]]      (default 60 s, 4 at once)
# The fuzz build is configured and built first when it is missing (clang):
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DDREAD_FUZZ=ON
# DREAD_FUZZ_DIR overrides the build folder. Corpora grow under $DREAD_FUZZ_DIR/corpus/<harness> (seeded from
# res/), findings land in $DREAD_FUZZ_DIR/findings/<harness>, each run's log in $DREAD_FUZZ_DIR/logs.
# Exits non-zero when any harness left a finding.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_EACH="${1:-60}"
JOBS="${2:-4}"
FUZZ_DIR="${DREAD_FUZZ_DIR:-$ROOT/build-fuzz}"

if [ ! -f "$FUZZ_DIR/build.ninja" ]; then
  cmake -S "$ROOT" -B "$FUZZ_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DDREAD_FUZZ=ON
fi
cmake --build "$FUZZ_DIR" -j "$JOBS" >/dev/null

mkdir -p "$FUZZ_DIR/logs" "$FUZZ_DIR/findings" "$FUZZ_DIR/corpus"
harnesses=()
for exe in "$FUZZ_DIR"/fuzz/fuzz_*; do
  [ -x "$exe" ] && [ -f "$exe" ] && harnesses+=("$(basename "$exe")")
done
[ ${#harnesses[@]} -gt 0 ] || { echo "fuzz_all: no harness in $FUZZ_DIR/fuzz" >&2; exit 2; }

# Seeds: layouts for the layout reader, the heads of pictures for the image headers, content XML for the rest.
seed() {
  local name="$1" corpus="$FUZZ_DIR/corpus/$1" i=0 file
  mkdir -p "$corpus"
  [ -n "$(ls -A "$corpus")" ] && return 0
  case "$name" in
    # sed, not head: head stops reading early, and under pipefail find's broken pipe would end the script.
    fuzz_layout_reader_fuzz) files="$(find "$ROOT/res" -name '*.layout' | sed -n '1,40p')" ;;
    fuzz_image_header_fuzz) files="$(find "$ROOT/res" \( -name '*.png' -o -name '*.jpg' -o -name '*.bmp' \) | sed -n '1,20p')" ;;
    *) files="$(find "$ROOT/res/data" "$ROOT/res/settings" -name '*.xml' 2>/dev/null | sed -n '1,60p')" ;;
  esac
  for file in $files; do
    head -c 65536 "$file" > "$corpus/seed_$((i++))"
  done
}

run_one() {
  local name="$1"
  mkdir -p "$FUZZ_DIR/findings/$name"
  "$FUZZ_DIR/fuzz/$name" "$FUZZ_DIR/corpus/$name" -dict="$ROOT/fuzz/content.dict" \
    -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$FUZZ_DIR/findings/$name/" > "$FUZZ_DIR/logs/$name.log" 2>&1 || true
}
export -f run_one
export FUZZ_DIR ROOT SECONDS_EACH

for name in "${harnesses[@]}"; do seed "$name"; done
printf '%s\n' "${harnesses[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one {}'

total=0
printf '%-32s %12s %9s\n' harness runs findings
for name in "${harnesses[@]}"; do
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$FUZZ_DIR/logs/$name.log" | grep -o '[0-9]*$' | tail -1)"
  findings="$(find "$FUZZ_DIR/findings/$name" -type f | wc -l)"
  total=$((total + findings))
  printf '%-32s %12s %9s\n' "$name" "${runs:-?}" "$findings"
done
echo "fuzz_all: $total finding(s), ${SECONDS_EACH} s per harness"
[ "$total" -eq 0 ]
