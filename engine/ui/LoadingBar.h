// A progress bar: the bar's image (or a solid colour when it has none) shown over the given percentage of its
// width, filling from the left or from the right.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace engine {

class LoadingBar : public Widget {
public:
    enum class Direction : uint8_t { LEFT, RIGHT };
    static std::shared_ptr<LoadingBar> create(const std::string& image = {}, float percent = 0.f);
    LoadingBar();
    const char* typeName() const override { return "LoadingBar"; }

    void loadTexture(const std::string& image);
    const std::string& getTextureName() const { return textureName_; }
    // Clamped to [0, 100].
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    void draw(RenderFrame& frame, const VisitState& state) override;

private:
    std::shared_ptr<Texture> texture_;
    std::string textureName_;
    float percent_ = 0.f;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine
