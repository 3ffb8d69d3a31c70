/*
 * Keeps the registered listeners and the touches in progress, and routes touch events between
 * them. touchBegan orders the listeners front to back, offers the touch and stores its takers in
 * touches_; moves, the end and a cancel then go to the stored takers without a new search.
 * Callbacks run in the middle of this and may change both listeners_ and touches_, so the code
 * works on copies, keeps nodes alive and looks entries up again afterwards. The counts in perNode_
 * must match listeners_ after each add or remove.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node) {
    // A listener belongs to one node at a time: adding it again is ignored until it is removed.
    // The node is kept as a raw pointer, so its listeners must be removed before it dies.
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    ++perNode_[node];
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->get() == listener) {
            listener->registered_ = false;
            forget(listener->node_, 1);
            // Erasing may drop the last reference to the listener, so its flag and node are used
            // before this.
            listeners_.erase(it);
            return;
        }
    }
}

void EventDispatcher::forget(const Node* node, size_t count) {
    auto it = perNode_.find(node);
    if (it == perNode_.end()) return;
    // An entry goes away instead of reaching zero, because hasListenersForNode tests only for its
    // presence. With 3 listeners, forgetting 1 leaves 2; with 1, the entry is erased.
    if (it->second <= count) perNode_.erase(it);
    else it->second -= count;
}

void EventDispatcher::removeEventListenersForNode(const Node* node) {
    // Every node's cleanup and destructor asks; most nodes have no listener, so answer those at once.
    auto count = perNode_.find(node);
    if (count == perNode_.end()) return;
    perNode_.erase(count);
    // The flag is cleared inside the predicate because remove_if leaves moved-from pointers in the
    // tail, which can't be visited afterwards.
    auto removed = std::remove_if(listeners_.begin(), listeners_.end(), [node](const auto& l) {
        if (l->node_ != node) return false;
        l->registered_ = false;
        return true;
    });
    listeners_.erase(removed, listeners_.end());
}

void EventDispatcher::removeAllEventListeners() {
    // A dispatch under way may still hold these listeners in its own copy; the cleared flag is
    // what stops it from calling them.
    for (auto& l : listeners_) l->registered_ = false;
    listeners_.clear();
    perNode_.clear();
    // Touches in progress are dropped here without a cancel callback; cancelAllTouches is the call
    // that sends one.
    touches_.clear();
}

size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

bool EventDispatcher::hasListenersForNode(const Node* node) const {
    return perNode_.count(node) != 0;
}

Touch* EventDispatcher::activeTouch(int id) const {
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : it->second.touch.get();
}

namespace {
using ListenerMap = std::unordered_map<const Node*, std::vector<std::shared_ptr<EventListener>>>;

// Appends listeners in draw order: children behind (negative z) first, then the node, then the rest.
// Hidden subtrees are skipped: nothing hidden starts a touch.
void collectInDrawOrder(Node* node, const ListenerMap& byNode, std::vector<std::shared_ptr<EventListener>>& out) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by local z. With z of -2, -1, 0 and 3, the first two go
    // before the node and the last two after it.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(children[i].get(), byNode, out);
    auto found = byNode.find(node);
    // Added in reverse because the caller reverses the whole list: A then B on one node go in as
    // B, A and come out as A, B, so the one added first is asked first.
    if (found != byNode.end()) out.insert(out.end(), found->second.rbegin(), found->second.rend());
    for (; i < children.size(); ++i) collectInDrawOrder(children[i].get(), byNode, out);
}
}  // namespace

std::vector<std::shared_ptr<EventListener>> EventDispatcher::listenersInPriorityOrder(Scene* scene) const {
    std::vector<std::shared_ptr<EventListener>> ordered;
    if (!scene || listeners_.empty()) return ordered;
    ListenerMap byNode;
    // The enabled flag is read only here, so a listener disabled after taking a touch still hears
    // the rest of it.
    for (const auto& l : listeners_)
        if (l->enabled_ && l->node_->isRunning()) byNode[l->node_].push_back(l);
    ordered.reserve(listeners_.size());
    collectInDrawOrder(scene, byNode, ordered);
    std::reverse(ordered.begin(), ordered.end());  // front first
    return ordered;
}

void EventDispatcher::touchBegan(Scene* scene, int id, Vec2 viewPoint, Vec2 worldPoint) {
    // A finger that goes down again without having ended is a new gesture.
    touches_.erase(id);
    // The entry exists before any callback runs, so activeTouch already finds the touch from
    // inside onTouchBegan.
    ActiveTouch& active = touches_[id];
    active.touch = std::make_shared<Touch>(id, viewPoint, worldPoint);
    std::shared_ptr<Touch> touch = active.touch;

    std::vector<std::shared_ptr<EventListener>> ordered = listenersInPriorityOrder(scene);
    bool swallowed = false;
    std::vector<std::weak_ptr<EventListenerTouchOneByOne>> claimers;
    for (const auto& l : ordered) {
        // An earlier callback in this loop may have removed the listener since the list was made.
        if (l->type() != EventListener::Type::OneByOne || !l->registered_) continue;
        auto one = std::static_pointer_cast<EventListenerTouchOneByOne>(l);
        if (!one->onTouchBegan) continue;
        // The callback may remove its own node from the tree; this keeps the node alive until the
        // call returns.
        std::shared_ptr<Node> keepNode = one->node_->shared_from_this();
        if (!one->onTouchBegan(touch.get())) continue;
        claimers.push_back(one);
        // A claim alone does not stop the search. If the front listener claims without swallowing
        // and the next one swallows, both are claimers, and neither the third nor the all-at-once
        // listeners see the touch.
        if (one->isSwallowTouches()) {
            swallowed = true;
            break;
        }
    }
    std::vector<std::weak_ptr<EventListenerTouchAllAtOnce>> receivers;
    if (!swallowed) receivers = beginForAllAtOnce(scene, touch);
    // Callbacks may have started or ended touches; look the entry up again.
    auto it = touches_.find(id);
    // The id alone is not enough: a callback may have begun a new touch under it, and these takers
    // belong to the old one.
    if (it == touches_.end() || it->second.touch != touch) return;
    it->second.claimers = std::move(claimers);
    it->second.receivers = std::move(receivers);
    if (scene) it->second.scene = scene->weak_from_this();
}

bool EventDispatcher::wouldPressAt(Scene* scene, Vec2 worldPoint) const {
    using Reach = EventListenerTouchOneByOne::Reach;
    for (const auto& l : listenersInPriorityOrder(scene)) {
        if (l->type() != EventListener::Type::OneByOne) continue;
        const auto& one = static_cast<const EventListenerTouchOneByOne&>(*l);
        // A listener without onTouchBegan can't claim a touch, so it is passed over here just as
        // in touchBegan.
        if (!one.onTouchBegan || !one.reachAt) continue;
        const Reach reach = one.reachAt(worldPoint);
        if (reach == Reach::Presses) return true;
        // A swallowing background that claims hides a button behind it, giving false; without
        // swallowing, the button is still asked and gives true.
        if (reach == Reach::Claims && one.isSwallowTouches()) return false;
    }
    return false;
}

std::vector<std::weak_ptr<EventListenerTouchAllAtOnce>> EventDispatcher::beginForAllAtOnce(
    Scene* scene, const std::shared_ptr<Touch>& touch) {
    std::vector<std::weak_ptr<EventListenerTouchAllAtOnce>> receivers;
    const std::vector<Touch*> batch{touch.get()};
    for (const auto& l : listenersInPriorityOrder(scene)) {
        if (l->type() != EventListener::Type::AllAtOnce || !l->registered_) continue;
        auto all = std::static_pointer_cast<EventListenerTouchAllAtOnce>(l);
        // Stored even without an onTouchesBegan, so a listener that sets only onTouchesMoved still
        // gets the moves.
        receivers.push_back(all);
        std::shared_ptr<Node> keepNode = all->node_->shared_from_this();
        if (all->onTouchesBegan) all->onTouchesBegan(batch);
    }
    return receivers;
}

void EventDispatcher::releaseTouch(int id, const EventListenerTouchOneByOne* claimer) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch& active = it->second;
    // Claimers that no longer exist are dropped along with the one letting go.
    std::erase_if(active.claimers, [claimer](const auto& weak) {
        auto one = weak.lock();
        return !one || one.get() == claimer;
    });
    const bool swallowed = std::any_of(active.claimers.begin(), active.claimers.end(), [](const auto& weak) {
        auto one = weak.lock();
        return one && one->registered_ && one->isSwallowTouches();
    });
    // Existing receivers have already had their beginning and must not get a second one.
    if (swallowed || !active.receivers.empty()) return;
    std::shared_ptr<Node> scene = active.scene.lock();
    std::shared_ptr<Touch> touch = active.touch;
    // A scene that is gone gives null here, and a null scene yields no listeners. When called from
    // onTouchMoved, the new receivers get the beginning now but not that same move, since deliver
    // is working on its earlier copy.
    auto receivers = beginForAllAtOnce(static_cast<Scene*>(scene.get()), touch);
    // A listener may have ended the touch meanwhile.
    auto again = touches_.find(id);
    if (again != touches_.end() && again->second.touch == touch) again->second.receivers = std::move(receivers);
}

void EventDispatcher::deliver(Phase phase, ActiveTouch& active) {
    // Copies: a callback may end this touch or start another one.
    std::shared_ptr<Touch> touch = active.touch;
    auto claimers = active.claimers;
    auto receivers = active.receivers;
    for (auto& weak : claimers) {
        auto one = weak.lock();
        // Checked before each call, as the callback before it may have removed this listener or
        // taken its node out of the running scene.
        if (!one || !one->registered_ || !one->node_->isRunning()) continue;
        std::shared_ptr<Node> keepNode = one->node_->shared_from_this();
        switch (phase) {
            case Phase::Moved:
                if (one->onTouchMoved) one->onTouchMoved(touch.get());
                break;
            case Phase::Ended:
                if (one->onTouchEnded) one->onTouchEnded(touch.get());
                break;
            case Phase::Cancelled:
                if (one->onTouchCancelled) one->onTouchCancelled(touch.get());
                break;
            case Phase::Began:
                break;
        }
    }
    const std::vector<Touch*> batch{touch.get()};
    for (auto& weak : receivers) {
        auto all = weak.lock();
        if (!all || !all->registered_ || !all->node_->isRunning()) continue;
        std::shared_ptr<Node> keepNode = all->node_->shared_from_this();
        switch (phase) {
            case Phase::Moved:
                if (all->onTouchesMoved) all->onTouchesMoved(batch);
                break;
            case Phase::Ended:
                if (all->onTouchesEnded) all->onTouchesEnded(batch);
                break;
            case Phase::Cancelled:
                if (all->onTouchesCancelled) all->onTouchesCancelled(batch);
                break;
            case Phase::Began:
                break;
        }
    }
}

void EventDispatcher::touchMoved(Scene*, int id, Vec2 viewPoint, Vec2 worldPoint) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // Moved before delivery, so callbacks read the new position; the stored entry shares this
    // Touch object.
    it->second.touch->moveTo(viewPoint, worldPoint);
    ActiveTouch copy = it->second;
    deliver(Phase::Moved, copy);
}

void EventDispatcher::touchEnded(Scene*, int id, Vec2 viewPoint, Vec2 worldPoint) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.touch->moveTo(viewPoint, worldPoint);
    ActiveTouch ended = std::move(it->second);
    // Erased before delivery, so a callback finds the touch already over and can begin another
    // under the same id.
    touches_.erase(it);
    deliver(Phase::Ended, ended);
}

void EventDispatcher::touchCancelled(Scene*, int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch cancelled = std::move(it->second);
    touches_.erase(it);
    deliver(Phase::Cancelled, cancelled);
}

void EventDispatcher::cancelAllTouches(Scene* scene) {
    // touchCancelled erases from touches_, so the ids are collected first. One that a callback has
    // ended meanwhile is simply not found.
    std::vector<int> ids;
    for (const auto& [id, active] : touches_) ids.push_back(id);
    for (int id : ids) touchCancelled(scene, id);
}

}  // namespace engine
