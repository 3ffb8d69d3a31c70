// The idle-player markers of a room in exploration: it is given the node names of the room's items (boss
// zones left out) and the room node, and ticks with the global timer.
//
// Not there yet: the markers themselves. onTick() does nothing yet (no tick count, no marking every ten
// ticks through the hint service); the names and the room node are held for it.
#pragma once

#include <string>
#include <vector>

#include "app/ITimer.h"
#include "hints/IListenerUserAction.h"

class ListenerUserActionImpl : public IListenerUserAction, public ITimer {
public:
    explicit ListenerUserActionImpl(std::vector<std::string> nodeNames) : nodeNames_(std::move(nodeNames)) {}

    void init(engine::Node* roomNode) override { roomNode_ = roomNode; }
    void onTick(float seconds) override;

    engine::Node* getRoomNode() const { return roomNode_; }
    const std::vector<std::string>& getNodeNames() const { return nodeNames_; }

private:
    engine::Node* roomNode_ = nullptr;
    std::vector<std::string> nodeNames_;
};
