// A node that takes touches by itself. A widget claims a touch that begins inside its content rectangle
// (and inside every clipping ancestor) while it is enabled, touch-enabled and visible, and reports the
// gesture to its callback: BEGAN, then MOVED for each move, then ENDED when the finger lifts inside the
// widget or CANCELED when it lifts outside or the platform cancels it. Only ENDED counts as a press.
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
    void setHighlighted(bool highlighted);

    // Replaces the callback (one per widget, as content code expects).
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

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
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

}  // namespace engine
