#!/usr/bin/env bash
# Renders the demo's pictures: every tools/art/<dir>/<name>.svg becomes res/<dir>/<name>.png at the size
# its width and height give (tools/art/root/ goes to res/ itself). Then the derived pictures: the
# silhouettes of the search objects, the pressed faces of objects to pick up, the award picture; and
# every PNG is squeezed with pngquant (palette with dithering) and optipng.
# Needs rsvg-convert (librsvg2-bin), pngquant, optipng and the Old Standard TT font (fonts-oldstandard).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ART="$ROOT/tools/art"
RES="$ROOT/res"

out_for() {  # tools/art/a/b.svg -> res/a/b.png
    local rel="${1#"$ART"/}"
    rel="${rel%.svg}.png"
    case "$rel" in root/*) rel="${rel#root/}" ;; esac
    echo "$RES/$rel"
}

render() {  # svg png [zoom]
    mkdir -p "$(dirname "$2")"
    rsvg-convert --zoom="${3:-1}" "$1" -o "$2"
}

# A picture made from another one through an SVG filter (keeps the alpha channel).
filtered() {  # in.png out.png filter-body
    local w h
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    w=$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))
    h=$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))
    # librsvg reads images only from beside (or below) the SVG that names them, so the filter file
    # is written next to the input for the moment.
    local f
    f="$(dirname "$1")/.filter.$$.svg"
    cat > "$f" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="$w" height="$h">
  <filter id="f" x="0" y="0" width="100%" height="100%" color-interpolation-filters="sRGB">$3</filter>
  <image xlink:href="$(basename "$1")" width="$w" height="$h" filter="url(#f)"/>
</svg>
SVG
    rsvg-convert "$f" -o "$2"
    rm -f "$f"
}

find "$ART" -name '*.svg' | sort | while read -r svg; do
    render "$svg" "$(out_for "$svg")"
done

# Silhouettes of the search objects: one dark brown, the alpha of the object.
for png in "$RES"/first/ho_*.png "$RES"/five/ho_*.png; do
    name="$(basename "$png" .png)"
    filtered "$png" "$(dirname "$png")/sil_${name#ho_}.png" \
        '<feColorMatrix type="matrix" values="0 0 0 0 0.20  0 0 0 0 0.14  0 0 0 0 0.08  0 0 0 0.92 0"/>'
done

# Pressed faces of the things to pick up: brighter and warmer.
for png in "$RES/zero/matches.png" "$RES/second/oilcan.png" "$RES/zero/zoom_candle_mid.png" \
           "$RES"/tools/amulet.png "$RES"/tools/cellar_key.png "$RES"/tools/locket.png "$RES"/tools/diary.png \
           "$RES"/tools/crowbar.png \
           "$RES/eight/doll.png" "$RES/eight/wind_key.png" "$RES/nine/nanny.png" "$RES/nine/child.png"; do
    filtered "$png" "${png%.png}_pressed.png" \
        '<feComponentTransfer><feFuncR type="linear" slope="1.5" intercept="0.08"/><feFuncG type="linear" slope="1.4" intercept="0.06"/><feFuncB type="linear" slope="1.2"/></feComponentTransfer>'
done

# The award window shows a search's reward at twice the inventory size.
render "$ART/tools/brass_key.svg" "$RES/award/brass_key.png" 2
render "$ART/tools/desk_key.svg" "$RES/award/desk_key.png" 2

# Squeeze every picture we made (fonts and the particle dot belong to others and are left alone).
find "$RES" -name '*.png' ! -path "$RES/fx/*" | while read -r png; do
    pngquant --quality=65-95 --speed 1 --strip --force --output "$png" -- "$png" 2>/dev/null || true
    optipng -quiet -o2 "$png"
done
echo "pictures: $(find "$RES" -name '*.png' ! -path "$RES/fx/*" | wc -l) files, $(du -ch $(find "$RES" -name '*.png' ! -path "$RES/fx/*") | tail -1 | cut -f1)"
