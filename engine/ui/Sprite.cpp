/*
 * Looks up textures by name, sizes nodes from them and queues one image quad per node. Sprite and
 * ImageView keep their own texture and share drawTexture for the output. Sprite takes the
 * texture's size at each change, whereas ImageView does so only while it adapts to its content.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/internal/Quad.h"

namespace engine {

void drawTexture(RenderFrame& frame, const VisitState& state, const Node& node, const Texture* texture,
                 const Rect& local, bool flipX, bool flipY) {
    // Without a texture or a positive area no command is queued, so empty nodes cost nothing in
    // the frame.
    if (!texture || local.size.width <= 0.f || local.size.height <= 0.f) return;
    DrawCommand c = internal::makeQuad(state, local, DrawCommand::Kind::Image, internal::tinted(node.getColor(), state.opacity));
    c.texture = texture;
    // Swapping the texture coordinates mirrors the picture while the quad stays in place.
    if (flipX) std::swap(c.u0, c.u1);
    if (flipY) std::swap(c.v0, c.v1);
    c.program = node.getProgramState().get();
    frame.commands.push_back(c);
}

std::shared_ptr<Sprite> Sprite::create(const std::string& image) {
    auto s = std::make_shared<Sprite>();
    if (!image.empty()) s->setTexture(image);
    return s;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

void Sprite::setTexture(const std::string& image) {
    textureName_ = image;
    texture_ = image.empty() ? nullptr : TextureCache::instance().get(image);
    // With no texture the size falls to zero, so the previous image's size does not linger.
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(RenderFrame& frame, const VisitState& state) {
    const Size& s = getContentSize();
    drawTexture(frame, state, *this, texture_.get(), Rect{0.f, 0.f, s.width, s.height}, flipX_, flipY_);
}

std::shared_ptr<ImageView> ImageView::create(const std::string& image) {
    auto v = std::make_shared<ImageView>();
    if (!image.empty()) v->loadTexture(image);
    return v;
}

ImageView::ImageView() = default;

void ImageView::loadTexture(const std::string& image) {
    textureName_ = image;
    texture_ = image.empty() ? nullptr : TextureCache::instance().get(image);
    if (adaptToContent_) setContentSize(texture_ ? texture_->size() : Size{});
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    // Turning adaptation on discards a size given earlier. Turning it off keeps the current size
    // until another is set.
    if (ignore) setContentSize(texture_ ? texture_->size() : Size{});
}

void ImageView::draw(RenderFrame& frame, const VisitState& state) {
    const Size& s = getContentSize();
    drawTexture(frame, state, *this, texture_.get(), Rect{0.f, 0.f, s.width, s.height});
}

}  // namespace engine
