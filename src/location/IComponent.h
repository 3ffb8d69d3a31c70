// A control of the room whose visibility depends on the room's state (the zoom buttons). init() gives it the
// scene root to find its node in; the registry then activates or deactivates it at every change of state.
#pragma once

namespace engine {
class Node;
}

class IComponent {
public:
    virtual ~IComponent() = default;
    virtual void init(engine::Node* root) = 0;
    virtual void activate() = 0;
    virtual void deActivate() = 0;
};
