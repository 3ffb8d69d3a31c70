/*
 * Keeps the scene tree and turns it into a frame: nodes are linked under parents, entered and left
 * with the running scene, placed by cached transforms and visited for drawing. Setters only mark
 * the transform or the child order as stale, and the work is done when the value is next read.
 * Actions, schedules and listeners live in the Director's services, keyed by the node's address;
 * onEnter resumes the first two, onExit pauses them, and cleanup or the destructor removes all
 * three. Lifecycle calls can run game code that edits the tree, so they walk copies of the child
 * list.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/fx/ShaderProgram.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// One counter serves all nodes, so numbers are unique across parents and a later addChild gets a
// higher one. It starts at 1, leaving 0 for a node that was never added.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.f;
}  // namespace

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children go with their parent; they must not point back at a dead parent while they die.
    for (auto& child : children_) child->parent_ = nullptr;
    // A node may outlive the Director, for instance at exit, and must not call on its services
    // then. While the Director exists, the entries keyed by this address have to go, even if the
    // node was removed without cleanup.
    if (Director::exists()) {
        Director& d = Director::instance();
        d.getActionManager().removeAllActionsFromTarget(this);
        d.getScheduler().unscheduleAllForTarget(this);
        d.getEventDispatcher().removeEventListenersForNode(this);
    }
}

void Node::setPosition(const Vec2& position) {
    // An unchanged position keeps the cached transform, so setting the same place every frame
    // costs no recomputation.
    if (position_ == position) return;
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor_ == anchor) return;
    anchor_ = anchor;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    if (contentSize_ == size) return;
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    transformDirty_ = true;
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setRotationY(float degrees) {
    rotationY_ = degrees;
    transformDirty_ = true;
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    // Divides at each level, rounding down: 128 under a parent of 128 gives 128 * 128 / 255 = 64.
    // The unsigned type holds the product, which would overflow eight bits.
    for (const Node* p = parent_; p; p = p->parent_) value = value * p->opacity_ / 255u;
    return static_cast<uint8_t>(value);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setProgramState(std::shared_ptr<ProgramState> state) { programState_ = std::move(state); }

// Keeps the z-order the child already has; the null check is needed because the child is read
// before the main overload can reject it.
void Node::addChild(const std::shared_ptr<Node>& child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder) {
    if (!child || child.get() == this) return;
    if (child->parent_) child->removeFromParent(false);  // re-parenting keeps the child's actions
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // A new number on each add puts a re-added child after, and so on top of, its siblings of
    // equal z-order.
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last, so that code run by onEnter finds the child linked, ordered and in the list. If
    // this node is not running, the child enters later with it.
    if (running_) child->onEnter();
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, const std::string& name) {
    if (!child) return;
    // Named before it is added, so the child's onEnter can already rely on the name.
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) {
    if (!child) return;
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::detachChild(size_t index, bool cleanup) {
    std::shared_ptr<Node> child = children_[index];  // alive until this function returns
    // Exit and cleanup run while parent_ is still set, so overrides can reach the parent. The link
    // is cut afterwards.
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // onExit may have changed the children (a callback removing siblings); find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

// Looks at direct children only; a null pointer or a node from elsewhere in the tree leaves
// everything as it was.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeAllChildren(bool cleanup) {
    // The copy holds a strong reference to each child, so the calls below run on live nodes even
    // if a callback removes a sibling. Children with no other owner die when it goes out of scope.
    std::vector<std::shared_ptr<Node>> doomed = children_;
    for (auto& child : doomed) {
        if (running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
    children_.clear();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Returns the live list, not a copy: adding or removing children while iterating over it
// invalidates the iterators. Copy it first if the loop may change the tree.
const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Children with (z, arrival) of (0, 5), (-1, 9) and (0, 2) come out as (-1, 9), (0, 2), (0,
    // 5).
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

Node* Node::getChildByName(const std::string& name) const {
    // First added wins among children of the same name, whatever their z-order.
    Node* found = nullptr;
    uint64_t arrival = 0;
    for (const auto& child : children_) {
        // The list may be in insertion order or already sorted by z, depending on whether it was
        // read since the last change, so arrival numbers are compared instead of taking the first
        // match.
        if (child->name_ == name && (!found || child->orderOfArrival_ < arrival)) {
            found = child.get();
            arrival = child->orderOfArrival_;
        }
    }
    return found;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (localZOrder_ == z) return;
    localZOrder_ = z;
    // Only marks the parent's list; the sort happens at its next visit or getChildren(), so
    // changing many siblings costs one sort.
    if (parent_) parent_->childrenDirty_ = true;
}

AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_) return localTransform_;
    // position * rotation * scale * (-anchor): the anchor point lands on the position.
    const float radians = -rotation_ * kDegreesToRadians;  // clockwise degrees
    // The angle was negated because positive angles turn counterclockwise when y points up. At 90
    // degrees cr is 0 and sr is -1, so the node's x axis points down.
    const float cr = std::cos(radians), sr = std::sin(radians);
    // Seen from the front, a turn about the vertical axis only narrows the width by its cosine: 60
    // degrees halves it, and 180 degrees gives -1, a mirror image.
    const float flip = rotationY_ == 0.f ? 1.f : std::cos(rotationY_ * kDegreesToRadians);
    const float sx = scaleX_ * flip, sy = scaleY_;
    const Vec2 ap = getAnchorPointInPoints();
    AffineTransform t;
    t.a = cr * sx;
    t.b = sr * sx;
    t.c = -sr * sy;
    t.d = cr * sy;
    // Solves for the offset that puts the anchor on the position. With position (100, 50), size 40
    // by 20, anchor (0.5, 0.5) and scale 2, ap is (20, 10) and the offset is (60, 30); the anchor
    // then maps to 2 * 20 + 60 = 100 and 2 * 10 + 30 = 50.
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    localTransform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so the node's own transform applies first and the
    // root's last. The product is not cached, which is why moving a parent need not mark its
    // descendants.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor is subtracted after the conversion, in the node's own units, so a world point on
    // the anchor gives (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect{0.f, 0.f, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyToRect(Rect{0.f, 0.f, contentSize_.width, contentSize_.height});
}

Action* Node::runAction(std::shared_ptr<Action> action) {
    // Taken before the move empties the shared pointer. The caller gets a plain pointer that does
    // not keep the action alive.
    Action* raw = action.get();
    Director::instance().getActionManager().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() { Director::instance().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::instance().getActionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Scheduler& s = Director::instance().getScheduler();
    // The node is passed as a weak reference, so a schedule alone does not keep it alive; the
    // plain pointer is the key for pausing and removing.
    s.schedule(std::move(callback), this, interval, repeat, delay, key, weak_from_this(), this);
    // A node outside a running scene has its schedules held until onEnter resumes them.
    if (!running_) s.pauseTarget(this);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Repeat counts the runs after the first, so 0 means a single run, once the delay is over.
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::instance().getScheduler().unschedule(key, this); }
void Node::unscheduleAllCallbacks() { Director::instance().getScheduler().unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(key, this);
}

void Node::onEnter() {
    // Set before anything else, so a child added during the calls below is entered by addChild
    // itself.
    running_ = true;
    Director& d = Director::instance();
    d.getActionManager().resumeTarget(this);
    d.getScheduler().resumeTarget(this);
    // Children may be added by a child's onEnter; walk a copy.
    std::vector<std::shared_ptr<Node>> children = children_;
    for (auto& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onViewResized() {
    // A node may rebuild its children while placing itself again; walk a copy.
    std::vector<std::shared_ptr<Node>> children = children_;
    for (auto& child : children)
        if (child->parent_ == this) child->onViewResized();
}

void Node::onExit() {
    std::vector<std::shared_ptr<Node>> children = children_;
    // Children leave before their parent, the reverse of onEnter. The running check prevents a
    // second onExit for a child that a callback has already removed.
    for (auto& child : children)
        if (child->running_) child->onExit();
    Director& d = Director::instance();
    d.getActionManager().pauseTarget(this);
    d.getScheduler().pauseTarget(this);
    running_ = false;
}

// Leaves the tree links and running_ alone, so it also works on a subtree that never entered a
// scene. The whole subtree is covered, including invisible nodes.
void Node::cleanup() {
    Director& d = Director::instance();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAllForTarget(this);
    d.getEventDispatcher().removeEventListenersForNode(this);
    std::vector<std::shared_ptr<Node>> children = children_;
    for (auto& child : children) child->cleanup();
}

void Node::visit(RenderFrame& frame, const VisitState& parent) {
    // Leaves out the whole subtree, children included, whatever their own visibility.
    if (!visible_) return;
    VisitState state;
    state.transform = parent.transform * nodeToParentTransform();
    state.opacity = static_cast<uint8_t>(static_cast<unsigned>(opacity_) * parent.opacity / 255u);
    state.clip = parent.clip;
    Rect local;
    if (clipRect(local)) {
        Rect world = state.transform.applyToRect(local);
        // Nested clips can only shrink: the new rectangle is cut to the inherited one. A rotated
        // clip was already widened to its upright bounds.
        if (parent.clip >= 0) world = world.intersection(frame.clips[static_cast<size_t>(parent.clip)]);
        frame.clips.push_back(world);
        // The state carries an index into the frame's list, which stays valid as further clips are
        // appended.
        state.clip = static_cast<int16_t>(frame.clips.size() - 1);
    }
    sortChildrenIfNeeded();
    size_t i = 0;
    // Children with negative z-order go behind the node's own quads and the rest in front: with
    // children at -1, 0 and 3 the order is -1, the node, 0, 3.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(frame, state);
    draw(frame, state);
    for (; i < children_.size(); ++i) children_[i]->visit(frame, state);
}

void Node::draw(RenderFrame&, const VisitState&) {}

// Goes through children in draw order and finishes each branch before the next, so a deep match
// under an earlier child wins over a direct child that is drawn later. Give names that are looked
// up this way only once per subtree.
Node* findDescendantByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const auto& child : root->getChildren())
        if (Node* found = findDescendantByName(child.get(), name)) return found;
    return nullptr;
}

}  // namespace engine
