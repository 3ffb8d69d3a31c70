#include "hidden_object/CGridInterface.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "hidden_object/ICLickable.h"

void CGridInterface::initDimension(float width, float height) {
    width_ = width;
    height_ = height;
}

void CGridInterface::initPosition(float x, float y) {
    x_ = x;
    y_ = y;
}

void CGridInterface::init() {
    rect_ = engine::Rect(x_, y_, width_, height_);
}

void CGridInterface::display() {
    if (!content_) return;
    const engine::Size size = content_->getContentSize();
    // Fitted into the cell, never grown beyond the scale it has now.
    const float a = size.width > 0.f ? std::min(width_ / size.width, content_->getScaleX()) : content_->getScaleX();
    const float b =
        size.height > 0.f ? std::min(height_ / size.height, content_->getScaleY()) : content_->getScaleY();
    content_->setScale(scaleFactor_ * std::min(a, b));
    content_->setPosition(engine::Vec2(x_, y_));
    content_->setLocalZOrder(zOrder_);

    engine::Node* parent = content_->getParent();
    if (!parent) return;
    // The cover spans the cell (not the content's own, possibly much larger, picture), so that it keeps
    // taps on the panel's cells from the room without taking taps on the room above the panel.
    if (!clickButton_) {
        std::shared_ptr<engine::Button> cover = engine::Button::create(kCoverImage);
        cover->ignoreContentAdaptWithSize(false);
        cover->setOpacity(0);
        // The cell is a value that the grid copies: the callback is taken, not the cell.
        std::shared_ptr<ICLickable> onClick = onClick_;
        cover->addTouchEventListener([onClick](engine::Widget*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED && onClick) onClick->onClick();
        });
        parent->addChild(cover, zOrder_ - 1);
        clickButton_ = cover.get();
    }
    clickButton_->setContentSize(engine::Size(width_, height_));
    clickButton_->setPosition(engine::Vec2(x_, y_));
}
