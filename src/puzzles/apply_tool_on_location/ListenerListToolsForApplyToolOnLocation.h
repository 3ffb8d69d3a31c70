// The room listening for one tool: dropped on the zone's node in the room (no window open), the tool plays
// its animation over the room, is used up, and the room changes. It is also the zone's hint command: in the
// action's room, with no window open, the hint applies the tool for the player, but only a tool the player
// holds; otherwise it marks the zone.
//
// Held by its strategy; the inventory bar and the hint registry hold it weakly. Nodes are watched, not owned.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hints/HintOnRoomCommand.h"
#include "inventory/IListenerListTools.h"
#include "puzzles/IListenerStrategy.h"

struct ApplyToolOnLocationDesc {
    std::string toolId;
    std::string animation;
    std::vector<std::string> shownPaths;   // "visible_now_item": shown once solved
    std::vector<std::string> hiddenPaths;  // "closed_items": hidden once solved
};

class ListenerListToolsForApplyToolOnLocation
    : public IListenerListTools,
      public HintOnRoomCommand,
      public std::enable_shared_from_this<ListenerListToolsForApplyToolOnLocation> {
public:
    static constexpr int kAnimationZOrder = 1000;
    static constexpr int kAnimationLocalZOrder = 1000000;

    ListenerListToolsForApplyToolOnLocation(std::string zoneId, ApplyToolOnLocationDesc desc,
                                            engine::Node* zoneNode, engine::Node* roomLayer,
                                            std::vector<std::weak_ptr<IListenerStrategy>> strategyListeners);

    // Takes the tool when it is this listener's, no window is open, the puzzle is not solved yet, and the
    // player's finger (the centre of the dragged copy, which follows it) lifts over the zone's node while
    // the node is shown. A null node (a programmatic use) never hits.
    bool onTouchAndReturnTrueIfWillHandle(engine::Node* node, const std::string& toolId) override;
    void executeWhenRoomIdAsNeed(engine::Node* gameLayer, engine::Node* backButton,
                                 const DescriptorAction& action) override;
    // Solves the puzzle: the animation, the save key, the tool used up; at the animation's end the room
    // changes and the strategy listeners hear onPassStrategy.
    void playOnHit();
    // Shows and hides the solved state's nodes in the room layer.
    void onFinish();

private:
    std::string zoneId_;
    ApplyToolOnLocationDesc desc_;
    std::weak_ptr<engine::Node> zoneNode_;
    std::weak_ptr<engine::Node> roomLayer_;
    std::vector<std::weak_ptr<IListenerStrategy>> strategyListeners_;
    bool playing_ = false;
};
