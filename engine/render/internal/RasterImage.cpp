/*
 * Produces tightly packed RGBA8 pixels from an image file or a text block. Both paths pass through
 * SDL surfaces, which are converted to one pixel format and freed by SurfacePtr on every return.
 * Images are copied row by row and then get colour bled into their transparent edges. Text is
 * sized first, its lines are merged into a single alpha plane, and that plane is expanded to white
 * pixels at the end.
 */
#include "engine/render/internal/RasterImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine::render_internal {
namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Float to pixel, safe for any input: content may carry huge or non-finite sizes.
int roundToPixel(float v, int lo, int hi) {
    // NaN and both infinities give `lo`, since lround has no usable result for them.
    if (!std::isfinite(v)) return lo;
    // Clamping comes before rounding so that the cast to int cannot overflow.
    return static_cast<int>(std::lround(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi))));
}

// RGBA32 names the byte order in memory, R first on any endianness, so alpha is at offset 3. The
// result is a new surface; the caller still owns the one passed in.
SurfacePtr toRgba32(SDL_Surface* surface) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
}
}  // namespace

bool decodeImage(const std::string& path, RasterImage& out, std::string& error) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = std::string("cannot decode ") + path + ": " + IMG_GetError();
        return false;
    }
    SurfacePtr rgba = toRgba32(loaded.get());
    if (!rgba) {
        error = std::string("cannot convert ") + path + " to RGBA: " + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const size_t rowBytes = static_cast<size_t>(out.width) * 4;
    SDL_LockSurface(rgba.get());
    // SDL may pad its rows, so the source steps by pitch while the destination steps by rowBytes.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + y * rowBytes,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba.get());
    bleedIntoTransparentPixels(out);
    return true;
}

void bleedIntoTransparentPixels(RasterImage& image) {
    const int w = image.width, h = image.height;
    uint8_t* px = image.rgba.data();
    // Written pixels keep alpha 0, so reading neighbours in place never picks up a bled colour.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px + (static_cast<size_t>(y) * w + x) * 4;
            if (p[3] != 0) continue;
            unsigned r = 0, g = 0, b = 0, weight = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const uint8_t* n = px + (static_cast<size_t>(ny) * w + nx) * 4;
                    // Colours are weighted by alpha, so faint neighbours count for less: reds of
                    // 200 at alpha 255 and 100 at alpha 51 give 56100 / 306 = 183.
                    r += n[0] * n[3];
                    g += n[1] * n[3];
                    b += n[2] * n[3];
                    weight += n[3];
                }
            }
            // With no visible neighbour the pixel keeps its colour, and the division below never
            // sees zero.
            if (weight == 0) continue;
            p[0] = static_cast<uint8_t>(r / weight);
            p[1] = static_cast<uint8_t>(g / weight);
            p[2] = static_cast<uint8_t>(b / weight);
        }
    }
}

bool rasterizeText(const TextBlock& block, float scaleX, float scaleY, int maxSide, RasterImage& out,
                   std::string& error) {
    FontService& fonts = FontService::instance();
    std::vector<std::string> lines =
        block.lines.empty() ? fonts.breakLines(block.font, block.fontSize, block.text, 0.f) : block.lines;
    if (lines.empty()) {
        error = "empty text";
        return false;
    }
    float lineHeight =
        block.lineHeight > 0.f ? block.lineHeight : fonts.lineHeight(block.font, block.fontSize);
    Size box = block.box;
    // Written as negated comparisons so that NaN also counts as missing. If either side is
    // missing, both are measured from the lines.
    if (!(box.width > 0.f) || !(box.height > 0.f)) {
        box.width = 0.f;
        for (const std::string& line : lines)
            box.width = std::max(box.width, fonts.lineWidth(block.font, block.fontSize, line));
        box.height = lineHeight * static_cast<float>(lines.size());
    }

    // Glyph size follows the vertical scale alone: 20 units at scaleY 1.5 open a 30 pixel font.
    const int pixelSize = roundToPixel(block.fontSize * scaleY, 1, 2048);
    auto* font = static_cast<TTF_Font*>(fonts.ttfFont(block.font, pixelSize));
    if (!font) {
        error =
            "no font can be opened for \"" + (block.font.empty() ? fonts.defaultFont() : block.font) + "\"";
        return false;
    }

    // Rounded up so a fraction of a pixel is not lost: 100.2 units at 1.5 make 151 pixels. The
    // image is at least 1 pixel and at most maxSide on each side.
    out.width = roundToPixel(std::ceil(box.width * scaleX), 1, maxSide);
    out.height = roundToPixel(std::ceil(box.height * scaleY), 1, maxSide);
    // Lines were broken to fit the box at design size; the font at a whole pixel size can come out a little
    // wider. Widen the image rather than cut letters off: the quad still covers the box, so the text is
    // squeezed by that small difference instead.
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 && w > out.width)
            out.width = std::min(w, maxSide);
    }
    std::vector<uint8_t> alpha(static_cast<size_t>(out.width) * out.height, 0);

    const float linePixels = lineHeight * scaleY;
    const float blockPixels = linePixels * static_cast<float>(lines.size());
    float top = 0.f;
    // Two 30 pixel lines centred in 100 pixels start at 20. A block taller than the image gets a
    // negative top, and its overhang is clipped in the copy loops.
    if (block.vAlign == TextVAlign::Center) top = (static_cast<float>(out.height) - blockPixels) * 0.5f;
    if (block.vAlign == TextVAlign::Bottom) top = static_cast<float>(out.height) - blockPixels;

    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SurfacePtr rendered(TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255}));
        if (!rendered) continue;  // e.g. a line of only spaces has zero width
        SurfacePtr line = toRgba32(rendered.get());
        if (!line) continue;
        float left = 0.f;
        if (block.hAlign == TextHAlign::Center) left = (static_cast<float>(out.width - line->w)) * 0.5f;
        if (block.hAlign == TextHAlign::Right) left = static_cast<float>(out.width - line->w);
        // The limits reach just far enough for a line to lie wholly outside the image, where the
        // loops below copy nothing.
        const int ox = roundToPixel(left, -out.width - line->w, out.width);
        const int oy =
            roundToPixel(top + linePixels * static_cast<float>(i), -out.height - line->h, out.height);
        SDL_LockSurface(line.get());
        // Starting at -oy skips the rows above the image: with oy = -3, source row 3 lands on row
        // 0. The columns work the same way with ox.
        for (int y = std::max(0, -oy); y < line->h && oy + y < out.height; ++y) {
            const uint8_t* src = static_cast<const uint8_t*>(line->pixels) + y * line->pitch;
            uint8_t* dst = alpha.data() + static_cast<size_t>(oy + y) * out.width;
            for (int x = std::max(0, -ox); x < line->w && ox + x < out.width; ++x) {
                // "Over" on alpha alone: every line is white, so overlapping glyphs only add coverage.
                unsigned sa = src[x * 4 + 3], da = dst[ox + x];
                // Two coverages of 128 give 256 - 64 = 192, and 255 over anything stays 255, so
                // the result always fits a byte.
                dst[ox + x] = static_cast<uint8_t>(sa + da - (sa * da + 127) / 255);
            }
        }
        SDL_UnlockSurface(line.get());
    }

    out.rgba.resize(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        // Pixels with alpha 0 are white as well, so linear filtering brings no dark fringe to the
        // glyph edges.
        out.rgba[i * 4 + 0] = out.rgba[i * 4 + 1] = out.rgba[i * 4 + 2] = 255;
        out.rgba[i * 4 + 3] = alpha[i];
    }
    return true;
}

}  // namespace engine::render_internal
