#!/usr/bin/env python3
"""Writes the engine's default particle texture: a soft white dot, 64x64 RGBA PNG.

The colour is white everywhere so that a particle's own colour tints it; only the alpha falls off from
the centre, smoothly to exactly zero at the rim, so that a particle never shows a square edge.
Standard library only (zlib + struct), so it runs anywhere Python 3 does.

Usage: tools/make_particle_texture.py [OUT.png]   (default: res/fx/particle_dot.png next to this folder)
"""
import os
import struct
import sys
import zlib

SIZE = 64
# Alpha profile (1 - r^2)^FALLOFF: a bright core that fades slowly, then softly to nothing at the rim.
FALLOFF = 2.2


def alpha_at(x, y):
    half = SIZE / 2.0
    # Sample at the pixel's centre so the dot is symmetric.
    dx = (x + 0.5 - half) / half
    dy = (y + 0.5 - half) / half
    r2 = dx * dx + dy * dy
    if r2 >= 1.0:
        return 0
    return int(round(255.0 * (1.0 - r2) ** FALLOFF))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes():
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # filter type: none
        for x in range(SIZE):
            rows += bytes((255, 255, 255, alpha_at(x, y)))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA, no interlace
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "res", "fx", "particle_dot.png")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "wb") as f:
        f.write(png_bytes())
    print("wrote", os.path.normpath(out))


if __name__ == "__main__":
    main()
