/*
 * Turns touches into panning and zooming of the layer and tells taps from drags. The listener made
 * in onEnter() feeds the touch handlers, which keep the fingers in tracked_: one finger pans, the
 * first two pinch. Both end in setPosition(), which enforces the bounds. Whether the gesture is
 * still a tap is kept in TouchEventManager: the began and moved handlers write it, and the ended
 * handler reads it.
 */
#include "location/PanZoomLayer.h"

#include <algorithm>

#include "app/TouchEventManager.h"
#include "engine/core/Director.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace {
using TouchEvent = TouchEventManager::TouchEvent;

void record(TouchEvent event) {
    TouchEventManager::getInstance().addEvent(event);
}

// By id and address together: a finished touch's memory may be reused by the next one.
bool contains(const std::vector<engine::Touch*>& touches, int id, const engine::Touch* touch) {
    return std::any_of(touches.begin(), touches.end(),
                       [&](const engine::Touch* t) { return t == touch && t->getId() == id; });
}
}  // namespace

std::shared_ptr<PanZoomLayer> PanZoomLayer::create() {
    return std::make_shared<PanZoomLayer>();
}

PanZoomLayer::PanZoomLayer() {
    // Red, but it draws nothing. Opacity cascades to children in this engine, so the layer keeps full
    // opacity (an alpha of 0 would hide the room it carries) and skips its own quad instead.
    initWithColor(engine::Color4B{255, 0, 0, 255});
    // The bounds arithmetic takes the position as the picture's lower-left corner, which holds
    // only with this anchor.
    setAnchorPoint({0.f, 0.f});
}

void PanZoomLayer::draw(engine::RenderFrame&, const engine::VisitState&) {}

void PanZoomLayer::SetPanBoundsRect(const engine::Rect& bounds) {
    panBounds_ = bounds;
    // Overwrites an earlier SetMinScale(), so a custom minimum has to be set after the bounds.
    minScale_ = kDefaultMinScale;
}

void PanZoomLayer::setScale(float base, float delta) {
    float scale = base + delta;
    scale = std::max(scale, minScale_);
    // Applied last, so the maximum wins if the two limits ever cross.
    scale = std::min(scale, maxScale_);
    engine::Node::setScale(scale);
    // A smaller scale narrows the allowed range, so the unchanged position is checked again. With
    // the scene's bounds and a width of 1000, going from scale 2 to 1.5 at x = -1000 pulls x to
    // -500.
    setPosition(getPosition());
}

void PanZoomLayer::setPosition(const engine::Vec2& position) {
    engine::Node::setPosition(position);
    // Without bounds the position set above stands as it is.
    if (panBounds_.isZero()) return;
    const float s = getScale();
    const engine::Size size = getContentSize();
    // Position and size divided by the scale, to compare them with the bounds in unscaled units.
    // For a width of 1000, scale 2 and bounds from -1000 to 0, the width here is 500: x = -1200
    // gives a left edge of -600, below -1000 + 500, and is set to -1000; x = 100 gives a right
    // edge of 550, above 0 + 500, and is set to 0. At scale 1 both limits meet at 0 and the layer
    // cannot move.
    const engine::Rect visible{position.x / s, position.y / s, size.width / s, size.height / s};
    const float minX = visible.getMinX(), maxX = visible.getMaxX();
    const float minY = visible.getMinY(), maxY = visible.getMaxY();
    engine::Vec2 p = position;
    if (minX < panBounds_.getMinX() + visible.size.width)
        p.x = (panBounds_.getMinX() + visible.size.width) * s;
    if (maxX > panBounds_.getMaxX() + visible.size.width)
        p.x = (panBounds_.getMaxX() + visible.size.width) * s - size.width;
    if (maxY > panBounds_.getMaxY() + visible.size.height)
        p.y = (panBounds_.getMaxY() + visible.size.height) * s - size.height;
    if (minY < panBounds_.getMinY() + visible.size.height)
        p.y = (panBounds_.getMinY() + visible.size.height) * s;
    // Calls the base class directly, so the correction does not enter this override again.
    if (!(p == position)) engine::Node::setPosition(p);
}

void PanZoomLayer::onEnter() {
    engine::LayerColor::onEnter();
    // The callbacks capture this as a plain pointer, which is why onExit() removes the listener.
    // Each entry into a scene makes a new one.
    listener_ = engine::EventListenerTouchAllAtOnce::create();
    listener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& t) { onTouchesBegan(t); };
    listener_->onTouchesMoved = [this](const std::vector<engine::Touch*>& t) { onTouchesMoved(t); };
    listener_->onTouchesEnded = [this](const std::vector<engine::Touch*>& t) { onTouchesEnded(t); };
    listener_->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t) { onTouchesCancelled(t); };
    engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void PanZoomLayer::onExit() {
    unscheduleAllCallbacks();
    tracked_.clear();
    if (listener_ && engine::Director::exists())
        engine::Director::instance().getEventDispatcher().removeEventListener(listener_.get());
    listener_.reset();
    engine::LayerColor::onExit();
}

void PanZoomLayer::dropFinishedTouches(const std::vector<engine::Touch*>& current) {
    const engine::EventDispatcher& dispatcher = engine::Director::instance().getEventDispatcher();
    // The stored pointer is only compared, not dereferenced, because its touch may already be
    // gone.
    std::erase_if(tracked_, [&](const Tracked& t) {
        return !contains(current, t.id, t.touch) && dispatcher.activeTouch(t.id) != t.touch;
    });
}

void PanZoomLayer::forget(const std::vector<engine::Touch*>& touches) {
    std::erase_if(tracked_, [&](const Tracked& t) { return contains(touches, t.id, t.touch); });
}

void PanZoomLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // A finger put down during a hold is not tracked, so it moves nothing even if the hold ends
    // before it lifts.
    if (holding_) return;
    dropFinishedTouches(touches);
    for (engine::Touch* touch : touches) tracked_.push_back(Tracked{touch->getId(), touch});
    // A lone finger starts as a possible tap; a second one rules the tap out.
    record(tracked_.size() == 1 ? TouchEvent::Click : TouchEvent::None);
}

void PanZoomLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (holding_ || !TouchEventManager::getInstance().canTouch()) return;
    dropFinishedTouches(touches);
    if (tracked_.size() == 1) {
        const Tracked& tracked = tracked_.front();
        // The event may be about a finger that is not tracked, such as one put down during a hold.
        if (!contains(touches, tracked.id, tracked.touch)) return;
        const engine::Touch* touch = tracked.touch;
        const engine::Vec2 cur = touch->getLocation();
        const engine::Vec2 prev = touch->getPreviousLocation();
        // Measures this one step, not the distance from where the finger went down: a step of 0.5
        // records None, one of 0.4 records Click. The layer follows the finger in both cases.
        record((cur - prev).length() >= kTapSlop ? TouchEvent::None : TouchEvent::Click);
        setPosition(getPosition() + (cur - prev));
    } else if (tracked_.size() >= 2) {
        pinch(touches);
    }
}

void PanZoomLayer::pinch(const std::vector<engine::Touch*>& moved) {
    record(TouchEvent::None);
    // Touches are reported one by one: a finger that did not move in this event stands where it is now.
    const auto positions = [&](const Tracked& t, engine::Vec2& cur, engine::Vec2& prev) {
        cur = t.touch->getLocation();
        prev = contains(moved, t.id, t.touch) ? t.touch->getPreviousLocation() : cur;
    };
    engine::Vec2 curA, prevA, curB, prevB;
    positions(tracked_[0], curA, prevA);
    positions(tracked_[1], curB, prevB);
    const engine::Vec2 curMid = (curA + curB) * 0.5f;
    const engine::Vec2 prevMid = (prevA + prevB) * 0.5f;
    const float curDist = (curA - curB).length();
    const float prevDist = (prevA - prevB).length();

    // Two fingers that were on the same point give no ratio: that step only pans.
    if (prevDist > 0.f) {
        const float old = getScale();
        // The change in scale is damped, not the scale itself: at scale 1, fingers going from 100
        // to 150 apart give (1.5 - 1) * 0.9 = 0.45, so 1.45.
        setScale(old, (old * curDist / prevDist - old) * kPinchDamping);
        // Read back because the limits may have cut the change; if they cancelled it, no shift is
        // needed.
        const float now = getScale();
        if (now != old) {
            const engine::Vec2 p = convertToNodeSpaceAR(curMid);
            // Scaling grows the picture from its corner, so the layer is shifted back according to
            // where the fingers are. With p.x = 200 and a scale going from 1 to 1.45, it moves
            // left by 90 before the bounds apply.
            setPosition(getPosition() - p * (now - old));
        }
    }
    // The movement of the midpoint pans the layer, so two fingers moving side by side drag it.
    if (!(curMid == prevMid)) setPosition(getPosition() + (curMid - prevMid));
}

void PanZoomLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // Touches that end during a hold stay in tracked_ until dropFinishedTouches() removes them at
    // a later event.
    if (holding_) return;
    dropFinishedTouches(touches);
    // Counted before the ended touches are forgotten. Zero means no finger of this gesture was
    // tracked, so the recorded event is not this layer's and no tap is reported.
    const size_t before = tracked_.size();
    forget(touches);
    if (before == 0) return;
    if (TouchEventManager::getInstance().getEvent() == TouchEvent::Click && tapListener_) tapListener_();
}

void PanZoomLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    // A cancelled gesture is no tap: the fingers are forgotten and the gesture's record with them.
    const size_t before = tracked_.size();
    // Runs during a hold too, unlike the other handlers.
    forget(touches);
    // Clears the record only when this call removed the last tracked finger. With another finger
    // still down the gesture goes on, and a cancelled touch that was never tracked changes
    // nothing.
    if (before != tracked_.size() && tracked_.empty()) TouchEventManager::getInstance().clearEvents();
}
