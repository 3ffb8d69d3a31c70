// Delivers touches to listeners in scene-graph priority: the node drawn last (in front) is asked first.
// Only listeners whose node is in the running scene take part; a touch begins only on listeners whose node is
// visible (with all its ancestors). A claimed touch keeps going to its claimer until it ends or is cancelled,
// even if the node is hidden meanwhile; a claimer removed from the tree hears nothing more.
//
// Listeners may be added or removed from inside a callback: removed ones are not called again, added ones
// take part from the next touch event.
#pragma once

#include <map>
#include <unordered_map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class EventListenerTouchAllAtOnce;
class Node;
class Scene;
class Touch;

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(const Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const;
    bool hasListenersForNode(const Node* node) const;

    // Touch input: each event carries the view point (pixels, origin top left) and the world point.
    // One-by-one listeners are asked first, in priority order; all-at-once listeners then get the touches
    // that no claimer swallowed, also in priority order.
    void touchBegan(Scene* scene, int id, Vec2 viewPoint, Vec2 worldPoint);
    void touchMoved(Scene* scene, int id, Vec2 viewPoint, Vec2 worldPoint);
    void touchEnded(Scene* scene, int id, Vec2 viewPoint, Vec2 worldPoint);
    void touchCancelled(Scene* scene, int id);
    // Whether a finger put down at the world point would press something, asked of the one-by-one listeners
    // in the order a touch is offered to them (EventListenerTouchOneByOne::reachAt): the first that presses
    // says yes; a swallowing claimer that does not press says no for everything behind it. The all-at-once
    // listeners (a room's picture that pans) press nothing.
    bool wouldPressAt(Scene* scene, Vec2 worldPoint) const;
    // Cancels every touch in progress (a scene change, the app going to the background).
    void cancelAllTouches(Scene* scene);
    // A claimer lets go of a touch it took (a press that turned into a drag). It hears nothing more of it;
    // when no swallowing claimer is left, the all-at-once listeners get the touch from here on, beginning
    // where the finger is now, as if nothing had swallowed it.
    void releaseTouch(int id, const EventListenerTouchOneByOne* claimer);
    size_t activeTouchCount() const { return touches_.size(); }
    Touch* activeTouch(int id) const;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct ActiveTouch {
        std::shared_ptr<Touch> touch;
        std::vector<std::weak_ptr<EventListenerTouchOneByOne>> claimers;  // in priority order
        std::vector<std::weak_ptr<EventListenerTouchAllAtOnce>> receivers;  // all-at-once that saw it begin
        std::weak_ptr<Node> scene;  // where it began
    };
    // Gives the touch to the all-at-once listeners of the scene, in priority order; returns who took it.
    std::vector<std::weak_ptr<EventListenerTouchAllAtOnce>> beginForAllAtOnce(Scene* scene,
                                                                              const std::shared_ptr<Touch>& touch);
    void deliver(Phase phase, ActiveTouch& active);
    std::vector<std::shared_ptr<EventListener>> listenersInPriorityOrder(Scene* scene) const;

    void forget(const Node* node, size_t count);

    std::vector<std::shared_ptr<EventListener>> listeners_;
    std::unordered_map<const Node*, size_t> perNode_;  // registered listeners per node
    std::map<int, ActiveTouch> touches_;
};

}  // namespace engine
