// The scene graph's node. A parent owns its children through shared pointers; game code keeps plain
// Node* while the scene lives. Everything that calls back into game code (touch dispatch, actions,
// schedules, timelines) holds a strong reference to its node for the duration of the call, so a callback
// may remove its own node, or its parent, from the tree.
//
// Nodes are always created through create() (or engine::make<T>()), never on the stack: the engine takes
// shared ownership with shared_from_this().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Action;
class ProgramState;
class EventListener;
struct RenderFrame;

// State handed down the tree while a frame is visited for drawing.
struct VisitState {
    AffineTransform transform;  // parent's node-to-world transform
    uint8_t opacity = 255;      // parent's displayed opacity
    int16_t clip = -1;          // current clip rectangle in the frame, -1 = none
};

class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity.
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // A short type name for diagnostics and the harness ("Node", "Button", ...).
    virtual const char* typeName() const { return "Node"; }

    // Geometry. The position is where the anchor point sits in the parent's space; the anchor point is
    // relative to the content size ((0,0) bottom left, (1,1) top right). Rotation is in degrees, clockwise.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    // Overridable pair form: base + delta (the pan-and-zoom layer clamps it).
    virtual void setScale(float base, float delta) { setScale(base + delta); }
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Rotation about the vertical axis in degrees, as a card turning seen from the front (orbit flip).
    void setRotationY(float degrees);
    float getRotationY() const { return rotationY_; }

    // Appearance. Opacity cascades: a node is drawn with its own opacity times its ancestors'.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setProgramState(std::shared_ptr<ProgramState> state);
    const std::shared_ptr<ProgramState>& getProgramState() const { return programState_; }
    // True when this node and every ancestor is visible.
    bool isVisibleInTree() const;

    // Children, drawn and hit-tested in ascending local z-order, then insertion order.
    void addChild(const std::shared_ptr<Node>& child);
    // The one overridable form; containers that hold their children elsewhere (a scroll view's inner
    // container) override it, and the other forms go through it.
    virtual void addChild(const std::shared_ptr<Node>& child, int localZOrder);
    void addChild(const std::shared_ptr<Node>& child, int localZOrder, const std::string& name);
    void addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag);
    // Removing with cleanup stops the child's actions, schedules and touch listeners, recursively.
    void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in draw order (sorted on demand).
    const std::vector<std::shared_ptr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // The first direct child with this name, or null. A scroll view looks in its inner container.
    virtual Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // Transforms and space conversions.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Same, relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // The content rectangle in world space (axis-aligned bounds).
    Rect getWorldBoundingBox() const;

    // Actions (run by the Director's action manager while the node is in a running scene).
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Schedules on this node: keyed callbacks run between frames by the Director's scheduler.
    // interval 0 = every frame. repeat = extra runs after the first (kRepeatForever = unlimited).
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Lifecycle: onEnter when the node joins a running scene, onExit when it leaves. Overrides call
    // the base first (onEnter) or last (onExit).
    virtual void onEnter();
    virtual void onExit();
    // The view's visible area changed (a window resize, fullscreen): called on the running scene's nodes,
    // parents before children, once per change. Nodes that place themselves by the screen's size or edges
    // override it to place themselves again; the default only passes it on.
    virtual void onViewResized();
    bool isRunning() const { return running_; }
    // Stops actions, schedules and touch listeners of this node and all its children.
    virtual void cleanup();

    // Drawing: visit() walks the subtree in z-order and appends this node's quads through draw().
    virtual void visit(RenderFrame& frame, const VisitState& parent);
    // Appends this node's own quads; the base draws nothing.
    virtual void draw(RenderFrame& frame, const VisitState& state);
    // A clipping node returns its clip rectangle in its own space; the base clips nothing.
    virtual bool clipRect(Rect& localRect) const { (void)localRect; return false; }

    // A number that grows with every addChild; orders siblings of equal z-order.
    uint64_t orderOfArrival() const { return orderOfArrival_; }

protected:
    void markTransformDirty() { transformDirty_ = true; }

private:
    void sortChildrenIfNeeded() const;
    void detachChild(size_t index, bool cleanup);

    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    float rotationY_ = 0.f;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    bool running_ = false;
    mutable bool childrenDirty_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform localTransform_;
    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    std::shared_ptr<ProgramState> programState_;
};

// Creates a node of type T (any Node subclass with a public constructor) and runs its init(), if any.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    return node;
}

// Depth-first search for a descendant by name (the node itself included), or null.
Node* findDescendantByName(Node* root, const std::string& name);

}  // namespace engine
