// The view the game draws into: a frame in pixels (a window, an offscreen surface, or nothing at all for
// tests) and the design resolution that world coordinates are expressed in.
//
// With the fixed-height policy the design height always fills the frame's height and the world width
// follows the frame's aspect ratio: a 960 x 640 frame shows 1152 x 768 design units for a 1480 x 768 design.
// A minimum width (setMinimumVisibleWidth) bounds that on tall frames: below it the width stays and the
// visible height grows instead, the design's height centred in it (a portrait window shows the whole
// band the layouts keep their controls in, with the room above and below).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Renderer;

enum class ResolutionPolicy : uint8_t {
    ExactFit,     // stretch the design to the frame
    ShowAll,      // the whole design is visible, letterboxed
    FixedHeight,  // design height fills the frame; width follows the aspect ratio
    FixedWidth,   // design width fills the frame; height follows the aspect ratio
};

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
};

class View {
public:
    // Creates the platform's view through the installed factory (the desktop opens a window; headless
    // hosts make an offscreen or a bare view). Without a factory it makes a bare view of the rect's size.
    static std::shared_ptr<View> createWithRect(const std::string& title, Rect rect);
    using Factory = std::function<std::shared_ptr<View>(const std::string& title, Rect rect)>;
    static void setFactory(Factory factory);
    static void setContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& contextAttrs();

    View(std::string title, Size frameSize);
    virtual ~View() = default;

    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frame_; }
    // The frame changed (a window resize): the design mapping is recomputed.
    void setFrameSize(Size frame);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Fixed-height only: the least design width the frame shows (0, the default, sets no bound).
    void setMinimumVisibleWidth(float width);
    // The design size as the policy adjusted it: the world size of the whole frame.
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // View pixels (origin top left) to world units (origin bottom left) and back.
    Vec2 viewToWorld(Vec2 viewPoint) const;
    Vec2 worldToView(Vec2 worldPoint) const;

    // The renderer that draws this view, or null for a bare view.
    virtual Renderer* getRenderer() { return nullptr; }
    // Shows the frame just rendered (swaps a window's buffers).
    virtual void present() {}

private:
    void updateDesign();

    std::string title_;
    Size frame_;
    Size requestedDesign_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Vec2 viewportOrigin_;  // pixels of letterboxing on the left and bottom
    Vec2 visibleOrigin_;   // world point at the frame's bottom-left corner
    float minVisibleWidth_ = 0.f;
};

}  // namespace engine
