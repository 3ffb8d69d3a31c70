// Touch listeners. A listener attached to a node takes part in dispatch at scene-graph priority: what is
// drawn in front is asked first. One-by-one listeners claim single touches (onTouchBegan returns true) and
// may swallow them, so that nothing behind sees them; all-at-once listeners get every touch nobody swallowed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;
class Touch;

class EventListener {
public:
    enum class Type : uint8_t { OneByOne, AllAtOnce };
    virtual ~EventListener() = default;
    Type type() const { return type_; }
    Node* node() const { return node_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static std::shared_ptr<EventListenerTouchOneByOne> create() {
        return std::shared_ptr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
    }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    // What a touch beginning at a world point would meet here, answered without touching anything (a
    // desktop's cursor asks as the mouse moves): it passes by, is claimed by something that does nothing
    // with a press (a dimmed background), or presses. Unset: it passes by.
    enum class Reach : uint8_t { Passes, Claims, Presses };
    std::function<Reach(Vec2 worldPoint)> reachAt;

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::OneByOne) {}
    bool swallow_ = false;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static std::shared_ptr<EventListenerTouchAllAtOnce> create() {
        return std::shared_ptr<EventListenerTouchAllAtOnce>(new EventListenerTouchAllAtOnce());
    }
    std::function<void(const std::vector<Touch*>&)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::AllAtOnce) {}
};

}  // namespace engine
