/*
 * Connects a node to the touch dispatcher and turns raw touches into callbacks. A listener exists
 * for a touch-enabled widget and is renewed on entering the scene if it was unregistered. A touch
 * is claimed at its start after the state and hit tests; later events update the stored positions,
 * the highlight and the drag flag before anything is reported. The drag flag lasts until the next
 * claimed touch and decides whether lifting the finger counts as a press.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

std::shared_ptr<Widget> Widget::create() { return std::make_shared<Widget>(); }

Widget::Widget() { setAnchorPoint({0.5f, 0.5f}); }

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerListener();
    } else if (listener_ && Director::exists()) {
        // The director is checked first so that a widget outliving it does not ask for its
        // dispatcher.
        Director::instance().getEventDispatcher().removeEventListener(listener_.get());
        listener_.reset();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is cleared directly, so subclasses hear of the combined change once rather than
    // twice.
    if (!enabled) highlighted_ = false;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { adaptToContent_ = ignore; }

void Widget::onEnter() {
    Node::onEnter();
    // A widget removed with cleanup loses its listener; it gets a new one when it comes back.
    if (touchEnabled_ && (!listener_ || !listener_->isRegistered())) registerListener();
}

void Widget::registerListener() {
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    // The same test as onTouchBegan's, without its effects.
    listener_->reachAt = [this](Vec2 world) {
        using Reach = EventListenerTouchOneByOne::Reach;
        // A point that would not be claimed passes through. A claimed point is then split by
        // whether pressing there has an effect, so a widget can block what is behind it without
        // looking pressable.
        if (!enabled_ || !touchEnabled_ || !isVisibleInTree() || !hitTest(world)) return Reach::Passes;
        return pressDoesSomething() ? Reach::Presses : Reach::Claims;
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

bool Widget::pressDoesSomething() const {
    // The query overrides the callback check entirely, even when it answers false for a widget
    // with callbacks.
    if (pressQuery_) return pressQuery_();
    return touchCallback_ || clickCallback_;
}

bool Widget::hitTest(Vec2 worldPoint) const {
    const Size& size = getContentSize();
    const Vec2 local = convertToNodeSpace(worldPoint);
    if (!Rect{0.f, 0.f, size.width, size.height}.containsPoint(local)) return false;
    // The walk starts at the parent and tests each clip in that ancestor's own space, so differing
    // scales and rotations are respected.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        Rect clip;
        if (p->clipRect(clip) && !clip.containsPoint(p->convertToNodeSpace(worldPoint))) return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch) {
    // The position is stored even if the touch is then refused.
    touchBegan_ = touch->getLocation();
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree() || !hitTest(touchBegan_)) return false;
    dragged_ = false;
    setHighlighted(true);
    report(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    touchMoved_ = touch->getLocation();
    const bool wasDragged = dragged_;
    // The distance is measured from the starting point, not the previous move. With a slop of 16,
    // a finger 12 away can still press; at 20 it becomes a drag and stays one even after
    // returning.
    if (touchSlop_ > 0.f && touchMoved_.distance(touchBegan_) > touchSlop_) dragged_ = true;
    setHighlighted(!dragged_ && hitTest(touchMoved_));
    // Comparing with the earlier flag limits this branch to the move that crosses the slop.
    if (dragged_ && !wasDragged && releaseOnDrag_) {
        // No press any more: say so, and hand the gesture to what lies behind.
        report(TouchEventType::CANCELED);
        if (listener_) Director::instance().getEventDispatcher().releaseTouch(touch->getId(), listener_.get());
        return;
    }
    report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    touchEnded_ = touch->getLocation();
    // A widget disabled during the gesture ends with CANCELED, as does a drag that finishes
    // inside.
    const bool inside = enabled_ && !dragged_ && hitTest(touchEnded_);
    setHighlighted(false);
    if (inside) {
        report(TouchEventType::ENDED);
        if (clickCallback_) {
            // The click follows ENDED and reads the callback afresh, so a change made by the touch
            // callback applies. The local copy keeps the running function alive if it replaces
            // itself.
            ClickCallback click = clickCallback_;
            click(this);
        }
    } else {
        report(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch*) {
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

void Widget::report(TouchEventType type) {
    if (!touchCallback_) return;
    // The callback may replace itself or destroy this widget's parent; the dispatcher keeps us alive.
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

}  // namespace engine
