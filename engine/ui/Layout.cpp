/*
 * Adds an optional background quad and a clip rectangle to a widget, both covering its content
 * size.
 */
#include "engine/ui/Layout.h"

#include "engine/core/internal/Quad.h"

namespace engine {

std::shared_ptr<Layout> Layout::create() { return std::make_shared<Layout>(); }

Layout::Layout() { setAnchorPoint({0.f, 0.f}); }

bool Layout::clipRect(Rect& localRect) const {
    // On false the caller's rectangle is left untouched.
    if (!clipping_) return false;
    localRect = Rect{0.f, 0.f, getContentSize().width, getContentSize().height};
    return true;
}

void Layout::draw(RenderFrame& frame, const VisitState& state) {
    if (!backgroundEnabled_) return;
    // The product is formed as an integer before dividing: 128 and 128 give 64, while 1 and 100
    // round down to 0 and draw nothing.
    const uint8_t alpha = static_cast<uint8_t>(backgroundOpacity_ * state.opacity / 255);
    if (alpha == 0) return;
    const Size& s = getContentSize();
    DrawCommand c = internal::makeQuad(state, Rect{0.f, 0.f, s.width, s.height}, DrawCommand::Kind::Solid,
                                       Color4B{background_, alpha});
    c.program = getProgramState().get();
    frame.commands.push_back(c);
}

}  // namespace engine
