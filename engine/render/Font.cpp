#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/app/Log.h"
#include "engine/app/ProcessState.h"
#include "engine/assets/FileUtils.h"

namespace engine {
namespace {
// Without a usable font file the service still answers with sizes of the right order, so that layout
// code and tests on a machine without fonts behave sensibly.
constexpr float kApproxAdvancePerSize = 0.5f;
constexpr float kApproxLineHeightPerSize = 1.25f;
constexpr int kMaxFontPixelSize = 2048;
// Line widths remembered per font, size and string. Wrapping measures every candidate line, and the
// same texts are laid out again whenever a scene is built; past this many entries the memo starts over,
// so a text that changes every frame cannot make it grow without bound.
constexpr size_t kWidthMemoLimit = 16384;

size_t codePointCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;  // every byte but a continuation byte starts a code point
    return n;
}

float sanitizedSize(float fontSize) {
    return std::isfinite(fontSize) && fontSize > 0.f ? fontSize : 0.f;
}

// Splits on '\n', treating "\r\n" as one break.
std::vector<std::string> paragraphsOf(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string::npos ? text.size() : nl;
        size_t trimmed = (end > start && text[end - 1] == '\r') ? end - 1 : end;
        out.push_back(text.substr(start, trimmed - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}
}  // namespace

struct FontService::Impl {
    bool ttfTried = false;
    bool ttfReady = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> unopenable;  // font names already reported as missing
    bool approximateLogged = false;
    std::unordered_map<std::string, float> widths;
    uint64_t widthMeasurements = 0;  // the font engine was asked, not the memo

    static std::string widthKey(const std::string& font, int pixelSize, const std::string& line) {
        std::string key;
        key.reserve(font.size() + line.size() + 8);
        key.append(font).push_back('\x1f');
        key.append(std::to_string(pixelSize)).push_back('\x1f');
        key.append(line);
        return key;
    }

    bool ensureTtf() {
        if (!ttfTried) {
            ttfTried = true;
            ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
            if (!ttfReady) log("FontService: TTF_Init failed: %s", TTF_GetError());
        }
        return ttfReady;
    }

    void closeAll() {
        for (auto& entry : fonts)
            if (entry.second) TTF_CloseFont(entry.second);
        fonts.clear();
    }

    // Opens one named font file; null entries are cached so a missing file is looked up once per size.
    TTF_Font* open(const std::string& name, int pixelSize) {
        auto key = std::make_pair(name, pixelSize);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = nullptr;
        if (!unopenable.count(name)) {
            std::string path = FileUtils::instance().fullPathForFilename(name);
            if (path.empty()) {
                log("FontService: font \"%s\" is not in any search path", name.c_str());
                unopenable.insert(name);
            } else if (!(font = TTF_OpenFont(path.c_str(), pixelSize))) {
                log("FontService: cannot open font %s: %s", path.c_str(), TTF_GetError());
                unopenable.insert(name);
            }
        }
        fonts.emplace(key, font);
        return font;
    }
};

FontService& FontService::instance() {
    return ProcessState::get<FontService>([] { return new FontService(); });
}

FontService::FontService() : impl_(std::make_unique<Impl>()) {}

FontService::~FontService() {
    impl_->closeAll();
    if (impl_->ttfReady) TTF_Quit();
}

void FontService::setDefaultFont(std::string name) {
    defaultFont_ = std::move(name);
}

void FontService::clear() {
    impl_->closeAll();
    impl_->widths.clear();
    impl_->unopenable.clear();
    impl_->approximateLogged = false;
}

void* FontService::ttfFont(const std::string& font, int pixelSize) {
    if (!impl_->ensureTtf()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxFontPixelSize);
    const std::string& name = font.empty() ? defaultFont_ : font;
    TTF_Font* opened = impl_->open(name, pixelSize);
    if (!opened && name != defaultFont_) opened = impl_->open(defaultFont_, pixelSize);
    return opened;
}

int FontService::measurementPixelSize(float fontSize) {
    return std::clamp(static_cast<int>(std::lround(std::min(sanitizedSize(fontSize), 4096.f))), 1,
                      kMaxFontPixelSize);
}

void* FontService::measurementFont(const std::string& font, float fontSize) {
    void* opened = ttfFont(font, measurementPixelSize(fontSize));
    if (!opened && !impl_->approximateLogged) {
        impl_->approximateLogged = true;
        log("FontService: no usable font for \"%s\"; text sizes are approximate",
            (font.empty() ? defaultFont_ : font).c_str());
    }
    return opened;
}

float FontService::lineWidth(const std::string& font, float fontSize, const std::string& line) {
    if (line.empty()) return 0.f;
    const int pixelSize = measurementPixelSize(fontSize);
    std::string key = Impl::widthKey(font.empty() ? defaultFont_ : font, pixelSize, line);
    if (auto it = impl_->widths.find(key); it != impl_->widths.end()) return it->second;
    auto* ttf = static_cast<TTF_Font*>(measurementFont(font, fontSize));
    int w = 0, h = 0;
    float width = 0.f;
    if (!ttf || TTF_SizeUTF8(ttf, line.c_str(), &w, &h) != 0)
        width = kApproxAdvancePerSize * sanitizedSize(fontSize) * static_cast<float>(codePointCount(line));
    else
        width = static_cast<float>(w);
    ++impl_->widthMeasurements;
    if (impl_->widths.size() >= kWidthMemoLimit) impl_->widths.clear();
    impl_->widths.emplace(std::move(key), width);
    return width;
}

uint64_t FontService::widthMeasurements() const {
    return impl_->widthMeasurements;
}

float FontService::lineHeight(const std::string& font, float fontSize) {
    auto* ttf = static_cast<TTF_Font*>(measurementFont(font, fontSize));
    if (!ttf) return kApproxLineHeightPerSize * sanitizedSize(fontSize);
    return static_cast<float>(TTF_FontLineSkip(ttf));
}

// Breaking only at ASCII spaces and '\n' keeps every multi-byte UTF-8 sequence whole: neither byte can
// occur inside one. Spaces where a line wraps are dropped; all other spaces are kept as written.
std::vector<std::string> FontService::breakLines(const std::string& font, float fontSize,
                                                 const std::string& text, float wrapWidth) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    const bool wrap = std::isfinite(wrapWidth) && wrapWidth > 0.f;
    for (const std::string& paragraph : paragraphsOf(text)) {
        if (!wrap || lineWidth(font, fontSize, paragraph) <= wrapWidth) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        bool afterWrap = false;  // the line began at a wrap point: its leading spaces are dropped
        bool first = true;
        size_t pos = 0;
        while (pos <= paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            size_t end = space == std::string::npos ? paragraph.size() : space;
            std::string word = paragraph.substr(pos, end - pos);
            pos = end + 1;
            if (first) {
                line = std::move(word);
                first = false;
            } else if (afterWrap && line.empty()) {
                line = std::move(word);  // an empty word here is a dropped space
            } else if (std::string candidate = line + ' ' + word;
                       lineWidth(font, fontSize, candidate) <= wrapWidth) {
                line = std::move(candidate);
            } else {
                while (!line.empty() && line.back() == ' ') line.pop_back();
                lines.push_back(std::move(line));
                line = std::move(word);
                afterWrap = true;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

Size FontService::measure(const std::string& font, float fontSize, const std::string& text, float wrapWidth) {
    std::vector<std::string> lines = breakLines(font, fontSize, text, wrapWidth);
    if (lines.empty()) return {};
    float width = 0.f;
    for (const std::string& line : lines) width = std::max(width, lineWidth(font, fontSize, line));
    return {width, lineHeight(font, fontSize) * static_cast<float>(lines.size())};
}

}  // namespace engine
