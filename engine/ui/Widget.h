// A node that takes touches by itself. A widget claims a touch that begins inside its content rectangle
// (and inside every clipping ancestor) while it is enabled, touch-enabled and visible, and reports the
// gesture to its callback: BEGAN, then MOVED for each move, then ENDED when the finger lifts inside the
// widget or CANCELED when it lifts outside or the platform cancels it. Only ENDED counts as a press.
// A finger that travels further than the touch slop from where it went down is a drag, not a press: it
// ends CANCELED even if it comes back, so dragging the room across a door does not open the door.
// A widget swallows the touches it claims unless told otherwise, so nothing behind it sees them.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

class Widget : public Node {
public:
    enum class TouchEventType : uint8_t { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static std::shared_ptr<Widget> create();
    Widget();
    ~Widget() override;
    const char* typeName() const override { return "Widget"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    // How far (design units) a finger may wander and still press; 0 lets any move inside press.
    static constexpr float kDefaultTouchSlop = 16.f;
    void setTouchSlop(float slop) { touchSlop_ = slop; }
    float getTouchSlop() const { return touchSlop_; }
    // When on, a swallowing widget lets go of a touch that turns into a drag, so the layers behind it (a
    // room that pans and pinches) get the rest of the gesture. Off by default: a scroll view keeps its drag.
    void setReleaseTouchOnDrag(bool release) { releaseOnDrag_ = release; }
    bool isReleaseTouchOnDrag() const { return releaseOnDrag_; }
    void setHighlighted(bool highlighted);

    // Replaces the callback (one per widget, as content code expects).
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    // Whether a press does something now. By default: whether the widget has a callback. A widget whose
    // callback does nothing in some states (a room's zone once solved) says so here, so that a desktop's
    // cursor shows no hand over it.
    void setPressQuery(std::function<bool()> query) { pressQuery_ = std::move(query); }
    bool pressDoesSomething() const;

    // When true (the default) the widget's content size follows its content (an image, a text); when false
    // it keeps the size it is given.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return adaptToContent_; }

    // True when the world point is inside the content rectangle and inside every clipping ancestor.
    virtual bool hitTest(Vec2 worldPoint) const;


    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    void onEnter() override;

protected:
    // Called when the highlighted or enabled state changes, so subclasses can change their look.
    virtual void onPressStateChanged() {}
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void report(TouchEventType type);

    bool adaptToContent_ = true;

private:
    void registerListener();
    std::shared_ptr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    std::function<bool()> pressQuery_;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool dragged_ = false;  // the current touch went past the slop
    bool releaseOnDrag_ = false;
    float touchSlop_ = kDefaultTouchSlop;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

}  // namespace engine
