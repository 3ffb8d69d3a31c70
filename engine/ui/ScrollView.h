// A clipped window onto a larger inner container that the player drags. Children added to a scroll view go
// into its inner container (and are found there by name). The inner container is at least as large as the
// view; a vertical view starts scrolled to the top, a horizontal one to the left.
#pragma once

#include "engine/ui/Layout.h"

namespace engine {

class ScrollView : public Layout {
public:
    enum class Direction : uint8_t { NONE, VERTICAL, HORIZONTAL, BOTH };
    static std::shared_ptr<ScrollView> create();
    ScrollView();
    const char* typeName() const override { return "ScrollView"; }

    void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Layout* getInnerContainer() const { return inner_.get(); }
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(Vec2 position);
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();

    using Node::addChild;
    void addChild(const std::shared_ptr<Node>& child, int localZOrder) override;
    Node* getChildByName(const std::string& name) const override;
    void removeAllChildren(bool cleanup = true) override;
    void setContentSize(const Size& size) override;
    void visit(RenderFrame& frame, const VisitState& parent) override;

protected:
    // Keeps the inner container inside its allowed range (with overscroll while bouncing).
    Vec2 clampPosition(Vec2 p, float overscroll) const;
    void fitInnerContainer();

private:
    void onScrollTouch(Widget::TouchEventType type);
    std::shared_ptr<Layout> inner_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool scrollBar_ = true;
    Vec2 lastTouch_;
};

}  // namespace engine
