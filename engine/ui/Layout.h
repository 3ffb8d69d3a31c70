// A plain widget container, optionally with a solid background colour and clipping of its children to its
// content rectangle. It takes no touches unless touch is enabled on it (then it swallows the touches that
// land on it, which is how a window keeps the room behind it from reacting).
#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class Layout : public Widget {
public:
    static std::shared_ptr<Layout> create();
    Layout();
    const char* typeName() const override { return "Layout"; }

    void setBackGroundColor(const Color3B& color) { background_ = color; }
    const Color3B& getBackGroundColor() const { return background_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    void setBackGroundColorEnabled(bool enabled) { backgroundEnabled_ = enabled; }
    bool isBackGroundColorEnabled() const { return backgroundEnabled_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    bool clipRect(Rect& localRect) const override;
    void draw(RenderFrame& frame, const VisitState& state) override;

private:
    Color3B background_ = Color3B::black();
    uint8_t backgroundOpacity_ = 255;
    bool backgroundEnabled_ = false;
    bool clipping_ = false;
};

}  // namespace engine
