// CPU-side pixels on their way to a GL texture, and the two producers of them: image files and text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace engine::render_internal {

// RGBA8, straight alpha, tightly packed rows from the top of the image down.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Decodes an image file with SDL2_image; false with `error` set when it cannot be read.
bool decodeImage(const std::string& path, RasterImage& out, std::string& error);

// Gives every fully transparent pixel next to a visible one the average colour of its visible
// neighbours. With straight alpha and linear filtering, a transparent texel's colour bleeds into the
// edge it borders; left black it would draw a dark fringe around every sprite.
void bleedIntoTransparentPixels(RasterImage& image);

// Draws a text block in white (the draw command's colour tints it) into an image of its box size at
// `scaleX` x `scaleY` pixels per design unit, lines aligned as the block says. False with `error` set
// when there is nothing to draw or no font can be opened.
bool rasterizeText(const TextBlock& block, float scaleX, float scaleY, int maxSide, RasterImage& out,
                   std::string& error);

}  // namespace engine::render_internal
