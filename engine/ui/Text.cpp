/*
 * Keeps the text, its style and its broken lines in one block, which the draw command points to.
 * Changes mark the block dirty. While the label adapts to its text they also lay it out at once,
 * because the content size depends on it; otherwise layout mostly waits until block() is called,
 * at the latest when drawing.
 */
#include "engine/ui/Text.h"

#include "engine/core/internal/Quad.h"

namespace engine {

std::shared_ptr<Text> Text::create() { return std::make_shared<Text>(); }

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, float fontSize) {
    auto t = std::make_shared<Text>();
    t->setFontName(font);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

Text::Text() {
    block_.hAlign = TextHAlign::Left;
    block_.vAlign = TextVAlign::Top;
    relayout();
}

void Text::setString(const std::string& text) {
    if (block_.text == text) return;
    block_.text = text;
    dirty_ = true;
    if (adaptToContent_) relayout();
}

void Text::setFontName(const std::string& font) {
    block_.font = font;
    dirty_ = true;
    if (adaptToContent_) relayout();
}

void Text::setFontSize(float size) {
    // Zero and negative sizes become 1, so layout receives a positive font size.
    block_.fontSize = size > 0.f ? size : 1.f;
    dirty_ = true;
    if (adaptToContent_) relayout();
}

void Text::setTextHorizontalAlignment(TextHAlign align) {
    // Alignment affects neither line breaks nor measured size, so the layout stays valid.
    block_.hAlign = align;
}

void Text::setTextVerticalAlignment(TextVAlign align) { block_.vAlign = align; }

void Text::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    dirty_ = true;
    relayout();
}

void Text::setContentSize(const Size& size) {
    // While it adapts to its text, a label keeps the size of the text.
    Widget::setContentSize(size);
    dirty_ = true;
    // The relayout replaces the size just given with the measured one.
    if (adaptToContent_) relayout();
}

const TextBlock& Text::block() const {
    if (dirty_) relayout();
    return block_;
}

void Text::relayout() const {
    FontService& fonts = FontService::instance();
    const std::string& font = block_.font.empty() ? fonts.defaultFont() : block_.font;
    // A width of 0 asks for no wrapping, leaving only the text's own line breaks.
    const float wrap = adaptToContent_ ? 0.f : getContentSize().width;
    block_.lines = fonts.breakLines(font, block_.fontSize, block_.text, wrap);
    block_.lineHeight = fonts.lineHeight(font, block_.fontSize);
    if (adaptToContent_) {
        float width = 0.f;
        for (const auto& line : block_.lines) width = std::max(width, fonts.lineWidth(font, block_.fontSize, line));
        const float height = block_.lineHeight * static_cast<float>(std::max<size_t>(1, block_.lines.size()));
        // Calling the base version avoids endless recursion, since this class's setContentSize
        // calls relayout again.
        const_cast<Text*>(this)->Widget::setContentSize(Size{width, height});
    }
    block_.box = getContentSize();
    dirty_ = false;
}

void Text::draw(RenderFrame& frame, const VisitState& state) {
    const TextBlock& b = block();
    if (b.text.empty()) return;
    const Size& size = getContentSize();
    const Color3B tint = getColor();
    // Each channel is scaled by the tint out of 255: 200 under a tint of 128 gives 100.
    Color4B color{static_cast<uint8_t>(textColor_.r * tint.r / 255), static_cast<uint8_t>(textColor_.g * tint.g / 255),
                  static_cast<uint8_t>(textColor_.b * tint.b / 255),
                  static_cast<uint8_t>(textColor_.a * state.opacity / 255)};
    DrawCommand c = internal::makeQuad(state, Rect{0.f, 0.f, size.width, size.height}, DrawCommand::Kind::Text, color);
    // The command holds a pointer, not a copy, so the label must outlive the frame's use of it.
    c.text = &b;
    c.program = getProgramState().get();
    frame.commands.push_back(c);
}

}  // namespace engine
