// "apply_tool_on_location": a tool dragged from the inventory bar onto the zone's node in the room (no
// window) plays an animation over the room, is used up, and nodes of the room appear or disappear. The
// zone's save key says it was done; every visit then shows the room as it was left and listens no more.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/apply_tool_on_location/ListenerListToolsForApplyToolOnLocation.h"

class StrategyApplyToolOnLocation : public IStrategyZoomZone {
public:
    StrategyApplyToolOnLocation(std::string zoneId, ApplyToolOnLocationDesc desc);

    // Solved: shows the solved room. Otherwise a new listener, registered with the inventory bar and, as
    // the zone's hint command, with RegistryHintCommand.
    void initZoomZone(engine::Node* zoneNode) override;
    // The zone opens no window of its own.
    void execute(std::shared_ptr<IModal> /*window*/) override {}
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}
    // Told (weakly held) once the tool has been applied and its animation has ended.
    void addListenerStrategy(std::shared_ptr<IListenerStrategy> listener) override;
    void reset() override { listener_.reset(); }

    const std::shared_ptr<ListenerListToolsForApplyToolOnLocation>& getListener() const { return listener_; }

private:
    std::shared_ptr<ListenerListToolsForApplyToolOnLocation> listener_;
    std::string zoneId_;
    ApplyToolOnLocationDesc desc_;
    std::vector<std::weak_ptr<IListenerStrategy>> strategyListeners_;
};

// Reads the required "tool_id" and "animation" and the optional lists "closed_items" and "visible_now_item"
// (paths under the room layer).
class FactoryStrategyApplyToolOnLocation : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
};
