/*
 * Picks one of three images by the button's state and draws a title centred over it. Setters that
 * affect the title's text, font or the button's size end in relayoutTitle(), which stores the
 * broken lines and box that draw() later uses without measuring again. Code that changes title_
 * directly must therefore call it too.
 */
#include "engine/ui/Button.h"

#include "engine/core/internal/Quad.h"
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto b = std::make_shared<Button>();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

Button::Button() {
    setTouchEnabled(true);
    title_.hAlign = TextHAlign::Center;
    title_.vAlign = TextVAlign::Center;
    title_.fontSize = 28.f;
}

namespace {
std::shared_ptr<Texture> load(const std::string& name) {
    // An empty name means no image and never reaches the cache.
    return name.empty() ? nullptr : TextureCache::instance().get(name);
}
}  // namespace

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& image) {
    normalName_ = image;
    normal_ = load(image);
    // Only the normal image drives the size; loading a pressed or disabled one leaves it alone.
    adaptSize();
}

void Button::loadTexturePressed(const std::string& image) {
    pressedName_ = image;
    pressed_ = load(image);
}

void Button::loadTextureDisabled(const std::string& image) {
    disabledName_ = image;
    disabled_ = load(image);
}

// Disabled beats pressed, and a state without a loaded image falls through to the next.
// getShownTextureName() repeats these tests and must be kept in step, or the reported name would
// differ from the picture drawn.
const Texture* Button::shownTexture() const {
    if (!isEnabled() && disabled_) return disabled_.get();
    if (isHighlighted() && pressed_) return pressed_.get();
    return normal_.get();
}

const std::string& Button::getShownTextureName() const {
    if (!isEnabled() && disabled_) return disabledName_;
    if (isHighlighted() && pressed_) return pressedName_;
    return normalName_;
}

void Button::adaptSize() {
    // Calls the base version directly, since this class's override would lay out the title a
    // second time.
    if (adaptToContent_ && normal_) Widget::setContentSize(normal_->size());
    relayoutTitle();
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    // The base call goes first, because adaptSize() depends on the adapt setting.
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    relayoutTitle();
}

void Button::setTitleText(const std::string& text) {
    title_.text = text;
    relayoutTitle();
}

void Button::setTitleFontSize(float size) {
    // Zero and negative sizes become 1, so the font code is not asked for an empty or inverted
    // size.
    title_.fontSize = size > 0.f ? size : 1.f;
    relayoutTitle();
}

void Button::setTitleFontName(const std::string& font) {
    title_.font = font;
    relayoutTitle();
}

void Button::relayoutTitle() {
    FontService& fonts = FontService::instance();
    const std::string& font = title_.font.empty() ? fonts.defaultFont() : title_.font;
    title_.lines = fonts.breakLines(font, title_.fontSize, title_.text, 0.f);
    title_.lineHeight = fonts.lineHeight(font, title_.fontSize);
    // The title may be wider than the button; its box grows around the centre so nothing is cut.
    float width = getContentSize().width;
    for (const auto& line : title_.lines) width = std::max(width, fonts.lineWidth(font, title_.fontSize, line));
    const float height = std::max(getContentSize().height,
                                  title_.lineHeight * static_cast<float>(std::max<size_t>(1, title_.lines.size())));
    title_.box = Size{width, height};
}

void Button::draw(RenderFrame& frame, const VisitState& state) {
    const Size& s = getContentSize();
    drawTexture(frame, state, *this, shownTexture(), Rect{0.f, 0.f, s.width, s.height});
    if (title_.text.empty()) return;
    const float x = (s.width - title_.box.width) * 0.5f, y = (s.height - title_.box.height) * 0.5f;
    DrawCommand c = internal::makeQuad(state, Rect{x, y, title_.box.width, title_.box.height}, DrawCommand::Kind::Text,
                                       internal::tinted(titleColor_, state.opacity));
    // The command points into this button rather than holding a copy, so the button must stay
    // alive and its title unchanged until the frame has been rendered.
    c.text = &title_;
    c.program = getProgramState().get();
    frame.commands.push_back(c);
}

}  // namespace engine
