// One cell of a grid: its rectangle in the grid layer's space and the node it shows. display() fits the
// content into the cell (never growing it), puts it at the cell's position in front of the panel, and lays a
// transparent button over the cell so that a tap on the shown content does not reach the room behind.
#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Node;
}
class ICLickable;

class CGridInterface {
public:
    static constexpr int kDefaultZOrder = 10000;
    static constexpr const char* kCoverImage = "Button_Normal.png";

    void initDimension(float width, float height);
    void initPosition(float x, float y);
    // Stores the rectangle (x, y, width, height).
    void init();
    void setContent(engine::Node* content) { content_ = content; }
    engine::Node* getContent() const { return content_; }
    void setZOrder(int z) { zOrder_ = z; }
    void setScaleFactor(float factor) { scaleFactor_ = factor; }
    float getX() const { return x_; }
    float getY() const { return y_; }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    const engine::Rect& getRect() const { return rect_; }
    void setCallbackOnClick(std::shared_ptr<ICLickable> onClick) { onClick_ = std::move(onClick); }
    // Does nothing while the cell has no content.
    void display();

private:
    engine::Node* content_ = nullptr;
    engine::Rect rect_;
    engine::Node* clickButton_ = nullptr;
    std::shared_ptr<ICLickable> onClick_;
    float scaleFactor_ = 1.0f;
    float x_ = 0.f, y_ = 0.f;
    float width_ = 0.f, height_ = 0.f;
    int zOrder_ = kDefaultZOrder;
};
