// Text measurement and line breaking, shared by the Text widget (content size) and the renderer (pixels),
// so that what is measured is exactly what is drawn. Backed by SDL2_ttf; needs no window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextHAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Center, Bottom };

// A laid-out block of text, as a Text node hands it to the renderer.
struct TextBlock {
    std::string text;
    std::string font;       // asset name of a TTF file; empty = the default font
    float fontSize = 24.f;  // design units
    Size box;               // the node's content size; lines are aligned inside it
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    std::vector<std::string> lines;  // the text broken into lines (by '\n' and, with a wrap width, by words)
    float lineHeight = 0.f;          // design units between baselines
};

class FontService {
public:
    static FontService& instance();

    // The font used when a node names none, an asset name ("fonts/DejaVuSans.ttf").
    void setDefaultFont(std::string name);
    const std::string& defaultFont() const { return defaultFont_; }

    // Width of one line in design units. Remembered per font, whole-pixel size and string, so laying the
    // same text out again costs a lookup; clear() (or a changed default font) forgets.
    float lineWidth(const std::string& font, float fontSize, const std::string& line);
    // How many widths were measured by the font engine rather than remembered (for tests and benchmarks).
    uint64_t widthMeasurements() const;
    float lineHeight(const std::string& font, float fontSize);

    // Breaks text into lines: at every '\n' and, when wrapWidth > 0, between words so that no line is
    // wider than wrapWidth (a single word wider than that stays on its own line).
    std::vector<std::string> breakLines(const std::string& font, float fontSize, const std::string& text,
                                        float wrapWidth);

    // Size of the smallest box that holds the text laid out as breakLines does.
    Size measure(const std::string& font, float fontSize, const std::string& text, float wrapWidth = 0.f);

    // Opens (and caches) the TTF font at a pixel size. A font that cannot be opened is logged once and
    // replaced by the default font; null when that cannot be opened either. Measurement then falls back
    // to an approximate metric (0.5 x size per code point, line height 1.25 x size), logged once.
    // The returned pointer is a TTF_Font*, owned by the service until clear().
    void* ttfFont(const std::string& font, int pixelSize);

    void clear();
    ~FontService();

private:
    FontService();
    // Measurement opens the font at the size rounded to whole pixels: one design unit is one pixel.
    static int measurementPixelSize(float fontSize);
    void* measurementFont(const std::string& font, float fontSize);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string defaultFont_ = "fonts/DejaVuSans.ttf";
};

}  // namespace engine
