// "apply_tool_on_location_for_open_dialog": someone in the room who wants a tool. A tap opens one dialog
// while the tool has not been applied and another once it has; applying the tool on the zone's node in the
// room opens the second dialog at once. The tool puzzle is an "apply_tool_on_location" built under the fake
// id (its save key and its hint-registry key); the zone itself is solved when its own key is set, by the
// second dialog's award, and then a tap does nothing.
#pragma once

#include <memory>
#include <string>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"

class StrategyApplyToolOnLocationForOpenDialog : public IStrategyZoomZone, public IListenerStrategy {
public:
    StrategyApplyToolOnLocationForOpenDialog(std::shared_ptr<IStrategyZoomZone> applyTool,
                                             std::shared_ptr<IStrategyZoomZone> dialogIfNotApplied,
                                             std::shared_ptr<IStrategyZoomZone> dialogIfApplied,
                                             std::string fakeId, std::string zoneId);

    void initZoomZone(engine::Node* zoneNode) override { zoneNode_ = zoneNode; }
    // Keeps the node and the window; while the tool waits, the room listens for it.
    void initZoomZone(engine::Node* zoneNode, std::shared_ptr<IModal> window) override;
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}
    // The tool has just been applied: the second dialog opens, if the window is still there.
    void onPassStrategy() override;

private:
    std::shared_ptr<IStrategyZoomZone> applyTool_;
    std::shared_ptr<IStrategyZoomZone> dialogIfNotApplied_;
    std::shared_ptr<IStrategyZoomZone> dialogIfApplied_;
    std::string fakeId_;
    std::string zoneId_;
    engine::Node* zoneNode_ = nullptr;  // the current scene's, set at every visit
    std::weak_ptr<IModal> window_;
};

// Reads the required "fake_id_apply_tool_strategy" and the "desc" of each of the required children
// "strategy_apply_tool", "strategy_dialog_if_not_applied" and "strategy_dialog_if_applied".
class FactoryApplyToolOnLocationForOpenDialog : public IFactoryStrategyZoomZone {
public:
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;
};
