// A solid rectangle of one colour over its content size (the design size unless told otherwise), anchored at
// its bottom-left corner. Its alpha is its opacity: a colour with alpha 0 draws nothing.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class LayerColor : public Node {
public:
    static std::shared_ptr<LayerColor> create(const Color4B& color = Color4B{0, 0, 0, 0});
    static std::shared_ptr<LayerColor> create(const Color4B& color, float width, float height);
    LayerColor();
    const char* typeName() const override { return "LayerColor"; }

    void initWithColor(const Color4B& color);
    void draw(RenderFrame& frame, const VisitState& state) override;
};

}  // namespace engine
