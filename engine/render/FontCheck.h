// Whether a font can draw a text: the file opens with SDL_ttf, as the font service opens it, and holds a
// glyph for each character (a character without one is drawn as an empty box, or not at all).
#pragma once

#include <memory>
#include <string>

namespace engine {

class FontCheck {
public:
    // The font file at path (a full path), or null and why not in `problem` (not a font, unreadable).
    static std::unique_ptr<FontCheck> open(const std::string& path, std::string& problem);
    ~FontCheck();
    FontCheck(const FontCheck&) = delete;
    FontCheck& operator=(const FontCheck&) = delete;

    bool hasGlyph(char32_t character) const;

private:
    explicit FontCheck(void* font) : font_(font) {}
    void* font_;  // a TTF_Font*
};

}  // namespace engine
