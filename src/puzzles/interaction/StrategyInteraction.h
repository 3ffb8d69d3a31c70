// "interaction": a tap on the zone plays an animation in the room itself, with no window. Room nodes are
// hidden and shown before it starts and after it ends; at its last frame the zone is solved, and from then
// on every visit shows the room as the animation left it and a tap does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class StrategyInteraction : public IStrategyZoomZone {
public:
    struct Nodes {
        std::vector<std::string> closeBefore;  // "close_items_before_animation"
        std::vector<std::string> openBefore;   // "open_item_before_animation"
        std::vector<std::string> closeAfter;   // "close_items_after_animation"
        std::vector<std::string> openAfter;    // "open_item_after_animation"
    };
    static constexpr int kAnimationZOrder = 1000;
    static constexpr int kAnimationLocalZOrder = 1000000;

    StrategyInteraction(std::string zoneId, std::string animation, std::string sound, Nodes nodes);

    // Remembers the room layer (the zone node's parent); a solved zone shows its after-state, the paths
    // taken both under the zone node and under the room layer.
    void initZoomZone(engine::Node* zoneNode) override;
    // The window is not used. Nothing while the animation plays, or once solved.
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

private:
    std::string zoneId_;
    std::string animation_;
    std::string sound_;
    Nodes nodes_;
    std::weak_ptr<engine::Node> layer_;
    std::weak_ptr<engine::Node> playing_;  // the animation tree while it plays
};

// Reads the required "animation" and "sound" (which may be empty) and the four optional node lists.
class FactoryStrategyInteraction : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
};
