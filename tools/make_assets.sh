#!/usr/bin/env bash
# Regenerates every generated file of the demo adventure under res/: the pictures (make_art.sh, from the
# SVG sources in tools/art/), the music and sound effects (make_sounds.sh) and the shipped display font.
# The XML content, the layouts, the word lists and the shaders under res/ are sources themselves and are
# edited by hand. Installs the Debian packages it needs when run as root, like the README's scripts.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../scripts/common.sh
source "$ROOT/scripts/common.sh"
dread_install_packages librsvg2-bin pngquant optipng sox libsox-fmt-mp3 lame fonts-oldstandard

# The display font: Old Standard TT (SIL Open Font License; its licence travels with it).
FONT_DIR=/usr/share/fonts/truetype/fonts-oldstandard
for f in OldStandard-Bold.ttf OldStandard-Regular.ttf; do
    cp "$FONT_DIR/$f" "$ROOT/res/fonts/$f"
done
cp /usr/share/doc/fonts-oldstandard/copyright "$ROOT/res/fonts/LICENSE-OldStandard"

"$ROOT/tools/make_art.sh"
"$ROOT/tools/make_sounds.sh"
