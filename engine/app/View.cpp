/*
 * Maps between frame pixels and world units. The setters store a frame, design size, policy or
 * minimum width, and each then calls updateDesign, which derives the scales, the adjusted design
 * size and the two origins that viewToWorld and worldToView read. The factory and context
 * attributes live apart from the views, in process-wide state that a ProcessState reset clears.
 */
#include "engine/app/View.h"

#include <algorithm>
#include <cmath>

#include "engine/app/ProcessState.h"

namespace engine {
namespace {
struct ViewSettings {
    View::Factory factory;
    GLContextAttrs attrs;
};
ViewSettings& settings() {
    return ProcessState::get<ViewSettings>([] { return new ViewSettings(); });
}
View::Factory& factory() { return settings().factory; }
GLContextAttrs& attrs() { return settings().attrs; }
}  // namespace

std::shared_ptr<View> View::createWithRect(const std::string& title, Rect rect) {
    if (factory()) return factory()(title, rect);
    return std::make_shared<View>(title, rect.size);
}

void View::setFactory(Factory f) { factory() = std::move(f); }
void View::setContextAttrs(const GLContextAttrs& a) { attrs() = a; }
const GLContextAttrs& View::contextAttrs() { return attrs(); }

View::View(std::string title, Size frameSize) : title_(std::move(title)), frame_(frameSize) {
    // Until a design size is set, one world unit is one pixel of this first frame.
    requestedDesign_ = frame_;
    updateDesign();
}

void View::setFrameSize(Size frame) {
    frame_ = frame;
    updateDesign();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    requestedDesign_ = Size{width, height};
    policy_ = policy;
    updateDesign();
}

void View::setMinimumVisibleWidth(float width) {
    // NaN, infinite, zero and negative widths all become 0, which sets no bound.
    minVisibleWidth_ = std::isfinite(width) && width > 0.f ? width : 0.f;
    updateDesign();
}

void View::updateDesign() {
    // Starts again from the requested size, so repeated resizes do not build on an earlier
    // adjustment.
    design_ = requestedDesign_;
    viewportOrigin_ = Vec2{};
    visibleOrigin_ = Vec2{};
    // An empty frame or design would lead to division by zero here or in viewToWorld; scale 1
    // keeps both conversions defined.
    if (frame_.width <= 0.f || frame_.height <= 0.f || design_.width <= 0.f || design_.height <= 0.f) {
        scaleX_ = scaleY_ = 1.f;
        return;
    }
    const float sx = frame_.width / requestedDesign_.width;
    const float sy = frame_.height / requestedDesign_.height;
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            scaleX_ = sx;
            scaleY_ = sy;
            break;
        case ResolutionPolicy::ShowAll: {
            scaleX_ = scaleY_ = std::min(sx, sy);
            // Splits the spare pixels evenly: a 500 x 200 design in a 1000 x 800 frame gets scale
            // 2 and origin (0, 200).
            viewportOrigin_ = Vec2{(frame_.width - design_.width * scaleX_) * 0.5f,
                                   (frame_.height - design_.height * scaleY_) * 0.5f};
            break;
        }
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_ = sy;
            design_.width = frame_.width / sy;
            // With a 1480 x 768 design, a 600 x 1200 frame and a minimum of 960, the width would
            // be 384. The scale drops to 600 / 960 = 0.625, the height becomes 1920 and the
            // visible origin's y is -576, which centres the 768 units.
            if (design_.width < minVisibleWidth_) {
                scaleX_ = scaleY_ = frame_.width / minVisibleWidth_;
                design_.width = minVisibleWidth_;
                design_.height = frame_.height / scaleY_;
                visibleOrigin_.y = -(design_.height - requestedDesign_.height) * 0.5f;
            }
            break;
        case ResolutionPolicy::FixedWidth:
            scaleX_ = scaleY_ = sx;
            design_.height = frame_.height / sx;
            break;
    }
}

Size View::getVisibleSize() const { return design_; }
Vec2 View::getVisibleOrigin() const { return visibleOrigin_; }

Vec2 View::viewToWorld(Vec2 p) const {
    // y is flipped in pixels before the letterbox offset is removed; worldToView undoes these
    // steps in reverse order.
    return Vec2{(p.x - viewportOrigin_.x) / scaleX_ + visibleOrigin_.x,
                (frame_.height - p.y - viewportOrigin_.y) / scaleY_ + visibleOrigin_.y};
}

Vec2 View::worldToView(Vec2 w) const {
    return Vec2{(w.x - visibleOrigin_.x) * scaleX_ + viewportOrigin_.x,
                frame_.height - ((w.y - visibleOrigin_.y) * scaleY_ + viewportOrigin_.y)};
}

}  // namespace engine
