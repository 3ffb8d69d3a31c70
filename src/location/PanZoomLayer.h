// The transparent layer that carries a room's picture (a colour layer that draws nothing of its own): one
// finger drags it, two fingers pinch it, and the picture always covers the screen. While held (Holding) every
// touch on it is ignored.
//
// Bounds: with pan bounds B (the zero rectangle means none) every move goes through setPosition, which keeps
// the layer inside them at the current scale; the location scene's bounds (origin (-W, -H), size (W, H) for
// a W x H layer) keep x within [W (1 - s), 0] and y within [H (1 - s), 0]. The scale stays within
// [minimum, maximum]. Gestures record in TouchEventManager whether they are still a tap; a gesture that ends
// as a tap is reported to the optional tap listener.
//
// Touches are tracked from the moment they begin on the layer (not while held) until they end, in the order
// they went down; the first two take part in a pinch. A touch the platform has finished while the layer was
// held, or cancelled, is dropped from tracking.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/LayerColor.h"

namespace engine {
class EventListenerTouchAllAtOnce;
class Touch;
}  // namespace engine

class PanZoomLayer : public engine::LayerColor {
public:
    static constexpr float kDefaultMaxScale = 2.5f;
    static constexpr float kDefaultMinScale = 1.0f;
    // A one-finger step shorter than this is still a tap.
    static constexpr float kTapSlop = 0.5f;
    // Pinching follows the fingers a little slower than they move.
    static constexpr float kPinchDamping = 0.9f;

    static std::shared_ptr<PanZoomLayer> create();
    PanZoomLayer();
    const char* typeName() const override { return "PanZoomLayer"; }

    // Stores the bounds and sets the minimum scale to 1.0.
    void SetPanBoundsRect(const engine::Rect& bounds);
    void SetMaxScale(float scale) { maxScale_ = scale; }
    void SetMinScale(float scale) { minScale_ = scale; }
    float GetMaxScale() const { return maxScale_; }
    float GetMinScale() const { return minScale_; }
    void Holding() { holding_ = true; }
    void UnHolding() { holding_ = false; }
    bool isHolding() const { return holding_; }

    using engine::Node::setPosition;
    using engine::Node::setScale;
    // Scale base + delta clamped to [minimum, maximum] (lower clamp first), then the bounds are enforced.
    void setScale(float base, float delta) override;
    void setPosition(const engine::Vec2& position) override;

    // Called when a gesture on the layer ends as a tap (the game sets none).
    void setTapListener(std::function<void()> listener) { tapListener_ = std::move(listener); }
    size_t trackedTouchCount() const { return tracked_.size(); }

    void onEnter() override;
    void onExit() override;
    // Transparent: only what it carries is drawn.
    void draw(engine::RenderFrame& frame, const engine::VisitState& state) override;

private:
    struct Tracked {
        int id;
        engine::Touch* touch;  // valid while the dispatcher still reports it active under id
    };
    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches);
    // Drops tracked touches the dispatcher no longer reports, except those in `current` (being handled now).
    void dropFinishedTouches(const std::vector<engine::Touch*>& current);
    void forget(const std::vector<engine::Touch*>& touches);
    void pinch(const std::vector<engine::Touch*>& moved);

    std::vector<Tracked> tracked_;
    engine::Rect panBounds_;
    float maxScale_ = kDefaultMaxScale;
    float minScale_ = kDefaultMinScale;
    bool holding_ = false;
    std::function<void()> tapListener_;
    std::shared_ptr<engine::EventListenerTouchAllAtOnce> listener_;
};
