// Watches the player's idleness in a room (the periodic item markers), driven by the global tick.
#pragma once

namespace engine {
class Node;
}

class IListenerUserAction {
public:
    virtual ~IListenerUserAction() = default;
    virtual void init(engine::Node* roomNode) = 0;
    virtual void onTick(float seconds) = 0;
};
