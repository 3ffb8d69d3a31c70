// The idle-player markers of a room in exploration: it is given the node names of the room's items (boss
// zones left out) and the room node, and ticks with the global timer. Every tenth tick with no window open
// it marks the items (the hint service's glowing markers, 2.4 s each, on every name that is a direct child
// of the room node, shown or not); a tick with a window open starts the count again. Touches do not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ITimer.h"
#include "hints/IListenerUserAction.h"

class ListenerUserActionImpl : public IListenerUserAction, public ITimer {
public:
    explicit ListenerUserActionImpl(std::vector<std::string> nodeNames) : nodeNames_(std::move(nodeNames)) {}

    void init(engine::Node* roomNode) override { roomNode_ = roomNode; }
    static constexpr int32_t kTicksBetweenMarkings = 10;

    void onTick(float seconds) override;

    engine::Node* getRoomNode() const { return roomNode_; }
    const std::vector<std::string>& getNodeNames() const { return nodeNames_; }
    int32_t getTickCount() const { return tickCount_; }

private:
    engine::Node* roomNode_ = nullptr;
    std::vector<std::string> nodeNames_;
    int32_t tickCount_ = 0;
};
