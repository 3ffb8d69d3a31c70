#include "engine/render/FontCheck.h"

#include <SDL_ttf.h>

namespace engine {
namespace {
constexpr int kPointSize = 16;  // glyph coverage does not depend on the size
}

std::unique_ptr<FontCheck> FontCheck::open(const std::string& path, std::string& problem) {
    // SDL_ttf counts its starts: each checker holds one for as long as its font is open.
    if (TTF_Init() != 0) {
        problem = std::string("cannot be opened: SDL_ttf does not start (") + TTF_GetError() + ")";
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), kPointSize);
    if (!font) {
        problem = std::string("is not a font SDL_ttf can open (") + TTF_GetError() + ")";
        TTF_Quit();
        return nullptr;
    }
    return std::unique_ptr<FontCheck>(new FontCheck(font));
}

FontCheck::~FontCheck() {
    TTF_CloseFont(static_cast<TTF_Font*>(font_));
    TTF_Quit();
}

bool FontCheck::hasGlyph(char32_t character) const {
    return TTF_GlyphIsProvided32(static_cast<TTF_Font*>(font_), static_cast<Uint32>(character)) != 0;
}

}  // namespace engine
