/*
 * Turns a percentage into a strip of the widget's rectangle and queues it as one quad, cut from
 * the image if a texture is held and a flat colour otherwise. Nothing is cached between frames, so
 * a change of percentage, direction or size shows at the next draw.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/core/internal/Quad.h"

namespace engine {

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& image, float percent) {
    auto bar = std::make_shared<LoadingBar>();
    if (!image.empty()) bar->loadTexture(image);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() = default;

void LoadingBar::loadTexture(const std::string& image) {
    textureName_ = image;
    texture_ = image.empty() ? nullptr : TextureCache::instance().get(image);
    // A null texture leaves the content size as it was, so the solid bar keeps its area.
    if (texture_ && adaptToContent_) setContentSize(texture_->size());
}

void LoadingBar::setPercent(float percent) { percent_ = clampf(percent, 0.f, 100.f); }

void LoadingBar::draw(RenderFrame& frame, const VisitState& state) {
    const Size& s = getContentSize();
    const float fraction = percent_ / 100.f;
    const float w = s.width * fraction;
    if (w <= 0.f) return;
    // Filling from the right pushes the strip against the right edge: width 200 at 25 percent
    // gives w = 50 and x = 150, and u0 becomes 0.75 below.
    const float x = direction_ == Direction::LEFT ? 0.f : s.width - w;
    if (!texture_) {
        DrawCommand c = internal::makeQuad(state, Rect{x, 0.f, w, s.height}, DrawCommand::Kind::Solid,
                                           internal::tinted(getColor(), state.opacity));
        c.program = getProgramState().get();
        frame.commands.push_back(c);
        return;
    }
    DrawCommand c = internal::makeQuad(state, Rect{x, 0.f, w, s.height}, DrawCommand::Kind::Image,
                                       internal::tinted(getColor(), state.opacity));
    c.texture = texture_.get();
    // Show the matching part of the image, not a squeezed whole.
    if (direction_ == Direction::LEFT) c.u1 = fraction;
    else c.u0 = 1.f - fraction;
    c.program = getProgramState().get();
    frame.commands.push_back(c);
}

}  // namespace engine
