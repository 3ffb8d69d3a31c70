/*
 * Draws one solid quad over the node's content size, with the colour's alpha kept as the node's
 * opacity so that fades and the initial colour share one value.
 */
#include "engine/ui/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/core/internal/Quad.h"

namespace engine {

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color) {
    auto layer = std::make_shared<LayerColor>();
    layer->initWithColor(color);
    return layer;
}

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto layer = create(color);
    layer->setContentSize(Size{width, height});
    return layer;
}

// The window size is read once, at construction; a later change does not resize the layer.
LayerColor::LayerColor() { setContentSize(Director::instance().getWinSize()); }

void LayerColor::initWithColor(const Color4B& color) {
    setColor(color.rgb());
    setOpacity(color.a);
}

void LayerColor::draw(RenderFrame& frame, const VisitState& state) {
    // Tests the opacity handed down by the visit, and adds no command when nothing would show.
    if (state.opacity == 0) return;
    const Size& s = getContentSize();
    DrawCommand c = internal::makeQuad(state, Rect{0.f, 0.f, s.width, s.height}, DrawCommand::Kind::Solid,
                                       internal::tinted(getColor(), state.opacity));
    c.program = getProgramState().get();
    frame.commands.push_back(c);
}

}  // namespace engine
